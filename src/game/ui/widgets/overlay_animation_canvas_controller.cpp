/*
 * Runs the effects of the overlay canvas: the payment panel, the win banner, the curved heading
 * and the dark mask. The payment panel is made on first use and switches the shared input state
 * along with itself, while a purchase signal heard between `OnEnable` and `OnDisable` hides it.
 * The banner is drawn by `GameUIController`; here it is only switched, given its sound and timed.
 */
#include "game/ui/widgets/overlay_animation_canvas_controller.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/minigames/common/sound_and_music.h"
#include "game/ui/text/curved_text_animator.h"

REGISTER_TYPE(OverlayAnimationCanvasController);

namespace {

constexpr int MINI_GAME_BANNER_MILLISECONDS = 2700;
constexpr float MASK_ALPHA = 0.85f;
constexpr float MASK_FADE_SECONDS = 0.25f;

} // namespace

void OverlayAnimationCanvasController::Describe(Fields& fields) {
    fields.Required("mask", mask);
    fields.Required("headerAnimator", headerAnimator);
    fields.Required("titleText", titleText);
    fields.Required("animationParent", animationParent);
    fields.Required("waitingPaymentPanelPrefab", waitingPaymentPanelPrefab);
}

void OverlayAnimationCanvasController::OnEnable() {
    CommonSignals::OnProcessPurchaseComplete.Subscribe(
        this, [this](const std::string&, bool) { SetWaitingPaymentAnimationState(false); });
}

void OverlayAnimationCanvasController::OnDisable() {
    // The handler holds a bare `this`, so it must not outlive the time the component is enabled.
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
}

void OverlayAnimationCanvasController::SetWaitingPaymentAnimationState(bool isActive) {
    if (!waitingPaymentPanel) {
        waitingPaymentPanel = Instantiate(waitingPaymentPanelPrefab, animationParent);
    }
    // A repeated call ends here and leaves the input state alone, so hiding a hidden panel cannot
    // turn on input that something else turned off.
    if (waitingPaymentPanel->IsActiveSelf() == isActive) {
        return;
    }
    // Input is off for as long as the panel shows, and not a frame less.
    if (isActive) {
        CommonSignals::SetInputState(false);
        waitingPaymentPanel->SetActive(true);
    } else {
        waitingPaymentPanel->SetActive(false);
        CommonSignals::SetInputState(true);
    }
}

Task OverlayAnimationCanvasController::PlayMiniGameCompleteAnimation(bool isActive) {
    if (const Ref<GameUIController> ui = GameManager::Instance()->gameUIController) {
        ui->SetActiveWinAnimation(isActive, Phrases::Get("Toolkit/ThankYou"));
    }
    if (isActive) {
        if (const Ref<MiniGames::SoundAndMusic>& sound = MiniGames::SoundAndMusic::Instance()) {
            sound->PlayWinSound();
        }
        // Holds the caller for 2.7 seconds while the banner plays. Hiding skips this, so that call
        // ends without a wait.
        co_await Delay(MINI_GAME_BANNER_MILLISECONDS);
    }
}

void OverlayAnimationCanvasController::SetActiveHeader(bool isActive, std::string titleMessage) {
    headerAnimator->node->SetActive(isActive);
    if (isActive) {
        titleText->SetPhrase(std::move(titleMessage));
        AnimateHeader();
    }
}

Task OverlayAnimationCanvasController::AnimateHeader() {
    // The title is set before this wait, so the animator is initialized a frame later with the new
    // phrase in place.
    co_await NextFrame(Lifetime());
    headerAnimator->Initialize();
    headerAnimator->AnimateTexts();
}

void OverlayAnimationCanvasController::SetMaskState(bool isActive) {
    // A fade-out still running would switch the mask off at its end, even if the mask had been
    // asked for again meanwhile.
    Tween::KillTarget(mask);
    if (isActive) {
        mask->node->SetActive(true);
        Tween::Fade(mask, MASK_ALPHA, MASK_FADE_SECONDS);
    } else {
        Tween::Fade(mask, 0, MASK_FADE_SECONDS).OnComplete(this, [this] { mask->node->SetActive(false); });
    }
}
