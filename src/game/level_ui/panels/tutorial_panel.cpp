/*
 * Shows a tutorial's message during a level and governs when touches count. Awake shifts the panel
 * down to suit the layout and the device, Open turns input on once the base class has opened the
 * panel, and Close hides the prompt and the arrow again.
 */
#include "game/level_ui/panels/tutorial_panel.h"

#include "engine/text/text.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/starter_levels.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/tutorials/starter/tutorial_manager.h"

REGISTER_TYPE(TutorialPanel);

namespace {

constexpr float NEW_LAYOUT_DROP = 60;

} // namespace

void TutorialPanel::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("arrowRect", arrowRect);
    fields.Required("messageText", messageText);
    fields.Required("tapToContinueText", tapToContinueText);
}

void TutorialPanel::Awake() {
    if (IsPastStarterLevels()) {
        return;
    }
    // The shifts add up: the new layout on a long device with a safe area offset of 40 moves the
    // panel down by 60 + 40 = 100.
    float drop = RemoteDataController::Instance()->isNewTutorialUIActive ? NEW_LAYOUT_DROP : 0;
    if (Extensions::IsLongDevice()) {
        drop += Extensions::GetSafeAreaTopOffset();
    }
    Root()->SetAnchoredPosition(Root()->AnchoredPosition() - Vec2(0, drop));
}

Task TutorialPanel::Open(Action callback) {
    co_await StylizedPanel::Open(std::move(callback));
    InputManager::Instance()->SetActive(true);
    // Input is switched on here only while the input disabler is active.
    if (GameManager::Instance()->gameUIController->IsInputDisablerActive()) {
        CommonSignals::SetInputState(true);
    }
}

void TutorialPanel::Close(Action callback, bool) {
    // Hidden at each close, so the next message starts without the prompt until
    // ActivateTapToContinueText asks for it.
    tapToContinueText->node->SetActive(false);
    StylizedPanel::Close(std::move(callback), false);
    if (const Ref<StarterTutorial::TutorialManager> tutorials = GameManager::Instance()->tutorialManager) {
        tutorials->SetActiveTargetArrow(false);
    }
}

void TutorialPanel::SetText(std::string_view message) {
    messageText->SetText(message);
}

void TutorialPanel::ActivateTapToContinueText(float afterSeconds) {
    tapToContinueText->node->SetActive(true);
    RevealLater(tapToContinueText, afterSeconds);
}
