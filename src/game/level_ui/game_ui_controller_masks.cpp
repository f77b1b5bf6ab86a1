/*
 * Controls the layers that dim or cover the level's screen: the input disabler, the tutorial mask,
 * the shadow for looking at the board, and the sorting of the main canvas. Fades first kill the
 * tween running on their target, so that showing and hiding in quick succession do not pull
 * against each other. SetActiveGamePlayShadow prepares the shadow with its gradients clear, and
 * the two tap handlers then switch between pop-ups and board.
 */
#include "game/level_ui/game_ui_controller.h"

#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "game/foundation/extensions/rects.h"
#include "game/level_ui/bars/main_bottom_bar.h"
#include "game/level_ui/continue/continue_panel.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/shop/store/store_controller.h"

namespace {

constexpr float MASK_ALPHA = 0.85f;
constexpr float CLOSED_MENU_MASK_ALPHA = 0.9f;
constexpr float FADE_SECONDS = 0.25f;
constexpr float GRADIENT_ALPHA = 0.7f;
constexpr float GRADIENT_SECONDS = 0.5f;
/// In world units.
constexpr float HINT_CLEARANCE = 0.4f;

} // namespace

// Shows with a fade but hides at once. Hiding also drops the click action, so the next user of the
// disabler does not inherit it.
void GameUIController::SetActiveInputDisabler(bool isActive, float duration) {
    Tween::KillTarget(inputDisabler);
    inputDisabler->node->SetActive(isActive);
    if (isActive) {
        // Unscaled, so the fade keeps its pace when game time is slowed or stopped.
        Tween::Fade(inputDisabler, MASK_ALPHA, duration).Unscaled();
    } else {
        SetInputDisablerEvent({});
    }
}

void GameUIController::SetInputDisablerEvent(Action action) {
    const Ref<EventTrigger> trigger = inputDisabler->node->Get<EventTrigger>();
    // Listeners are replaced, not added up, so one tap runs one action; an empty action just
    // clears them.
    trigger->RemoveAllListeners();
    if (action) {
        trigger->onClick.Subscribe(this, std::move(action));
    }
}

bool GameUIController::IsInputDisablerActive() const {
    return inputDisabler->IsActiveAndEnabled();
}

void GameUIController::BringInputDisablerToFrontier(int frontSortingOrder) {
    inputDisablerCanvas->SetOverrideSorting(true);
    inputDisablerCanvas->SetSortingLayer(GetSortingLayerName());
    // One below the given order: for a front object at 10 the disabler goes to 9, behind it but
    // above everything lower in the same layer.
    inputDisablerCanvas->SetSortingOrder(frontSortingOrder - 1);
}

void GameUIController::BringInputDisablerToDefaultPosition() {
    inputDisablerCanvas->SetOverrideSorting(false);
}

// The alpha only reaches the menu's mask. Without a menu controller the level's own disabler is
// used, which fades to MASK_ALPHA whatever was asked.
void GameUIController::OpenMask(float alpha) {
    if (menuController) {
        menuController->menuUIController->SetMaskState(true, alpha);
    } else {
        SetActiveInputDisabler(true);
    }
}

void GameUIController::CloseMask() {
    if (menuController) {
        menuController->menuUIController->SetMaskState(false, CLOSED_MENU_MASK_ALPHA);
    } else {
        SetActiveInputDisabler(false);
    }
}

void GameUIController::SetActiveTutorialMask(bool isActive) {
    // Also ends a fade-out in progress, whose completion would otherwise hide a mask that has just
    // been shown.
    Tween::KillTarget(tutorialMask);
    if (isActive) {
        tutorialMask->node->SetActive(true);
        Tween::Fade(tutorialMask, MASK_ALPHA, FADE_SECONDS);
    } else {
        Tween::Fade(tutorialMask, 0, MASK_FADE_SECONDS).OnComplete(this, [this] {
            tutorialMask->node->SetActive(false);
        });
    }
}

// Still true during the fade-out, since the node is switched off only when that ends.
bool GameUIController::IsTutorialMaskActive() const {
    return tutorialMask->node->IsActiveSelf();
}

void GameUIController::SetActiveGamePlayShadow(bool isActive) {
    Tween::KillTarget(gamePlayShadow);
    gamePlayShadow->SetAlpha(0);
    gamePlayShadow->node->SetActive(isActive);
    if (!isActive) {
        return;
    }
    // Midway between the panel's foot and the booster bar, which the shadow leaves in sight, so that it covers neither.
    float floor = Extensions::GetBottomPosition(inputDisabler).y;
    // The higher of the two edges counts: with the disabler's foot at -5 and the bar's top at -3,
    // the floor is -3.
    if (mainBottomBar && mainBottomBar->Root()->IsActiveInHierarchy()) {
        floor = std::max(floor, Extensions::GetTopPosition(mainBottomBar->Root()).y);
    }
    // With the floor at -3 and the panel's foot at 1, the text lands at (-3 + 1 - 0.4) / 2 = -1.2,
    // which is 0.2 below the exact middle.
    Extensions::SetPositionY(gamePlayShadowText, (floor + continuePanel->GetBottomPosition().y - HINT_CLEARANCE) / 2);
    gamePlayShadowText->SetPhrase("TapHereToSeeTheBoard");
    // An earlier look at the board may have left the gradients visible or still fading.
    for (const Ref<Image>& gradient : gamePlayShadow->node->GetAllInChildren<Image>(true)) {
        Tween::KillTarget(gradient);
        gradient->SetAlpha(0);
    }
    Tween::Fade(gamePlayShadow, 1, FADE_SECONDS);
}

void GameUIController::OnTapToSeeBoard() {
    SetActivePopUpCanvas(false);
    SetActiveGamePlayShadowGradients(true);
    gamePlayShadowText->SetPhrase("TapToReturn");
}

void GameUIController::OnTapToReturn() {
    SetActivePopUpCanvas(true);
    SetActiveGamePlayShadowGradients(false);
    gamePlayShadowText->SetPhrase("TapHereToSeeTheBoard");
}

void GameUIController::SetActivePopUpCanvas(bool isActive) {
    const Ref<CanvasGroup> fader = mainCanvas->Get<CanvasGroup>();
    Tween::KillTarget(fader);
    // Changes at once, ahead of the fade, so taps stop reaching the pop-ups while they are still
    // partly visible.
    fader->SetBlocksRaycasts(isActive);
    Tween::Fade(fader, isActive ? 1 : 0, FADE_SECONDS);
}

void GameUIController::SetActiveGamePlayShadowGradients(bool isActive) {
    for (const Ref<Image>& gradient : gamePlayShadow->node->GetAllInChildren<Image>(true)) {
        Tween::KillTarget(gradient);
        Tween::Fade(gradient, isActive ? GRADIENT_ALPHA : 0, GRADIENT_SECONDS);
    }
}

void GameUIController::BringMainCanvasToFrontier() {
    // Saved on the first call only; a second call would otherwise store the raised order as the
    // default.
    if (!mainCanvasSortingOrder) {
        mainCanvasSortingOrder = mainCanvasItself->SortingOrder();
    }
    mainCanvasItself->SetSortingOrder(StoreController::Instance()->GetSortingOrderOfStoreCanvas() + 1);
}

void GameUIController::BringMainCanvasToDefaultSortingOrder() {
    // Without an earlier raise there is no saved order, and the canvas stays as it is.
    if (mainCanvasSortingOrder) {
        mainCanvasItself->SetSortingOrder(*mainCanvasSortingOrder);
    }
}

int GameUIController::GetSortingOrderOfGamePlayCanvas() const {
    return mainCanvasItself->SortingOrder();
}

std::string GameUIController::GetSortingLayerName() const {
    return mainCanvasItself->SortingLayer();
}
