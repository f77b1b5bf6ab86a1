/*
 * Passes calls for the shade on to the UI controller of the current game manager, which is looked
 * up on each call so that no reference is kept between scenes.
 */
#include "game/ui/panels/panel_mask.h"

#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"

namespace {

constexpr float MASK_ALPHA = 0.9f;

Ref<GameUIController> Controller() {
    return GameManager::Instance() ? GameManager::Instance()->gameUIController : nullptr;
}

} // namespace

void PanelMask::Open() {
    if (const Ref<GameUIController> controller = Controller()) {
        controller->OpenMask(MASK_ALPHA);
    }
}

void PanelMask::Close() {
    if (const Ref<GameUIController> controller = Controller()) {
        controller->CloseMask();
    }
}
