/*
 * Shows the panel with a hit-scale tween and sends its button to ForceUpdate::UpdateGame. Open
 * calls Initialize itself, so the handler is set on each opening.
 */
#include "game/startup/panels/force_update_panel.h"

#include "game/foundation/extensions/tweens.h"
#include "game/level/loop/game_manager.h"
#include "game/startup/force_update.h"

REGISTER_TYPE(ForceUpdatePanel);

void ForceUpdatePanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("targetPanel", targetPanel);
}

void ForceUpdatePanel::Initialize(Ref<MenuController> menuController) {
    Panel::Initialize(menuController);
    actionButton->SetOnClick(this, ForceUpdate::UpdateGame);
}

Task ForceUpdatePanel::Open(Action callback) {
    Root()->SetActive(true);
    // Ends a tween still running on the node, so that two do not scale it at once.
    Tween::KillTarget(targetPanel);
    targetPanel->SetActive(true);
    Extensions::DOHitScale(targetPanel, std::move(callback));
    Initialize(GameManager::Instance()->menuController);
    return {};
}
