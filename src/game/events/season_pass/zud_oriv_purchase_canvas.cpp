/*
 * Plays the congratulations as a sequence that a queued command can wait for. CongratsTask clears
 * purchaseCompleted, awaits the opening half of SetActiveCongratsPanel and then waits for the
 * flag. The closing half, started by a tap, runs the buyer's callback through the purchase panel
 * and sets the flag. The tap handler is installed only after the gifts and the claim button have
 * popped in.
 */
#include "game/events/season_pass/zud_oriv_purchase_canvas.h"

#include "engine/animation/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/ui/zud_oriv_lite_panel.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/events/season_pass/zud_oriv_purchase_panel.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/text/curved_text_animator.h"

REGISTER_TYPE(ZudOrivPurchaseCanvas);

namespace {

constexpr float FADE_SECONDS = 0.25f;
constexpr float POP_SECONDS = 0.5f;
constexpr float POP_GAP_SECONDS = 0.1f;

} // namespace

void ZudOrivPurchaseCanvas::Describe(Fields& fields) {
    fields.Required("canvasGroup", canvasGroup);
    fields("headerTextAnimator", headerTextAnimator);
    fields("avatarField", avatarField);
    fields.Required("firstZudOrivGifts", firstZudOrivGifts);
    fields.Required("defaultZudOrivGifts", defaultZudOrivGifts);
    fields.Required("rewardPanelClaimTransform", rewardPanelClaimTransform);
}

Task ZudOrivPurchaseCanvas::CongratsTask() {
    const Ref<ZudOrivPurchaseCanvas> self = this;
    // The flag is still true from an earlier showing; left so, the wait below would end at once.
    purchaseCompleted = false;
    co_await SetActiveCongratsPanel(true);
    // A destroyed canvas ends the wait as well, and self is tested before the flag is read through
    // it.
    co_await WaitUntil([self] { return !self || self->purchaseCompleted; }, Lifetime());
}

void ZudOrivPurchaseCanvas::ResetGiftFields() {
    for (const auto* list : {&firstZudOrivGifts, &defaultZudOrivGifts}) {
        for (const Ref<Node>& gift : *list) {
            gift->SetActive(false);
        }
    }
}

Task ZudOrivPurchaseCanvas::SetActiveCongratsPanel(bool isActive) {
    const Ref<ZudOrivPurchaseCanvas> self = this;
    // Tweens left from an earlier call would go on changing the alpha and scale that are set
    // below.
    Tween::KillTarget(canvasGroup);
    Tween::KillTarget(rewardPanelClaimTransform);
    rewardPanelClaimTransform->SetLocalScale(0);
    if (!isActive) {
        if (const auto panel = GameManager::Instance()->gameUIController->ZudOrivPurchasePanel()) {
            // Runs before the flag is set, so the buyer's callback has been called by the time
            // CongratsTask can end.
            panel->RunPurchaseCallback();
        }
        purchaseCompleted = true;
        canvasGroup->SetAlpha(0);
        canvasGroup->node->SetActive(false);
        node->SetActive(false);
        co_return;
    }
    node->SetActive(true);
    canvasGroup->node->SetActive(true);
    canvasGroup->SetAlpha(0);
    // The local copy lets the fade's completion hold the heading itself and not reach it through
    // this canvas.
    const Ref<Utilities::Text::CurvedTextAnimator> header = headerTextAnimator;
    if (header) {
        header->Initialize();
    }
    Tween::Fade(canvasGroup, 1, FADE_SECONDS).OnComplete([header] {
        if (header) {
            header->AnimateTexts();
        }
    });
    if (avatarField) {
        avatarField->Initialize();
    }
    ResetGiftFields();
    const auto pass = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::ZudOriv>();
    // Without a pass the default pictures are shown.
    const auto& gifts = pass && pass->IsFirstZudOriv() ? firstZudOrivGifts : defaultZudOrivGifts;
    Tween last;
    for (size_t index = 0; index < gifts.size(); ++index) {
        gifts[index]->SetActive(true);
        gifts[index]->SetLocalScale(0);
        // Each gift starts 0.1 s after the one before, so awaiting the last tween covers them all:
        // with four gifts the delays are 0, 0.1, 0.2 and 0.3 s, and the last ends after 0.8 s.
        last = Tween::Scale(gifts[index], 1, POP_SECONDS)
                   .SetEase(Ease::OutBack)
                   .SetDelay(POP_GAP_SECONDS * static_cast<float>(index));
    }
    co_await last.Await(Lifetime());
    // The canvas can be destroyed during an await, so self is tested before members are used
    // again.
    if (!self) {
        co_return;
    }
    co_await Tween::Scale(rewardPanelClaimTransform, 1, POP_SECONDS).SetEase(Ease::OutBack).Await(Lifetime());
    if (!self) {
        co_return;
    }
    InputHandler::Instance()->EnableInputDown(
        [self](Vec2) {
            if (self) {
                self->SetActiveCongratsPanel(false);
            }
        },
        true, false, self);
}

// The level's interface makes the canvas when it is first asked for; the pass's own folder knows the type.
Ref<ZudOrivPurchaseCanvas> GameUIController::ZudOrivPurchaseCanvas() {
    return Make(zudOrivPurchaseCanvas, GameManager::Instance(), MadeAs::Is)->Get<::ZudOrivPurchaseCanvas>();
}
