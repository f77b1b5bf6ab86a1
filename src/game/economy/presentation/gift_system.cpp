/*
 * Runs the layer on which rewards are presented: its fades, its dimming mask and the queue for
 * silent items. A presentation calls SetCanvasGroupState with its own root to appear, and again to
 * leave; the fade-out then switches off both root and layer. Silent items take another way: they
 * are muted as they are earned, and a command in the main flow later presents those still waiting.
 */
#include "game/economy/presentation/gift_system.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/ui/text/curved_text_animator.h"

using namespace Gifts;

REGISTER_TYPE(GiftSystem);

namespace {

constexpr float FADE_IN_SECONDS = 0.1f;
constexpr float FADE_OUT_SECONDS = 0.5f;
constexpr float MASK_ALPHA = 0.9f;
constexpr int SILENT_ITEMS_PAUSE_MILLISECONDS = 250;

} // namespace

void GiftSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("packedGiftsUIController", packedGiftsUIController);
    fields.Required("nonPackedGiftsUIController", nonPackedGiftsUIController);
    fields.Required("giftAssetCatalog", giftAssetCatalog);
    fields.Required("canvas", canvas);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("mask", mask);
    fields.Required("curvedTextAnimator", curvedTextAnimator);
    fields.Required("middlePointReference", middlePointReference);
}

void GiftSystem::SetCanvasGroupState(bool isActive, const AnyNode& targetObject, bool isMaskActive,
                                     float maskFadeDuration) {
    // Killing a fade-out that is under way hides what it was fading, so that a presentation always starts afresh.
    Tween::KillTarget(canvasGroup);
    // Takes effect at once, so while the layer is still fading out it no longer blocks touches.
    canvasGroup->SetBlocksRaycasts(isActive);
    if (isActive) {
        SetMaskState(isMaskActive, maskFadeDuration);
        // Off and on again, so that the root is activated afresh even if it was already active.
        targetObject->SetActive(false);
        targetObject->SetActive(true);
        // Has to follow the kill above, whose callback may just have switched this node off.
        canvasGroup->node->SetActive(true);
        Tween::Fade(canvasGroup, 1, FADE_IN_SECONDS);
        return;
    }
    // The callback serves both a fade that ran out and one cut short by the next presentation. It
    // holds its own references and checks them, as either node may be gone by then.
    Tween::Fade(canvasGroup, 0, FADE_OUT_SECONDS).OnKill([layer = canvasGroup, shown = Ref<Node>(targetObject)] {
        if (layer && shown) {
            shown->SetActive(false);
            layer->node->SetActive(false);
        }
    });
}

void GiftSystem::SetMaskState(bool isActive, float maskFadeDuration) {
    Tween::KillTarget(mask);
    // Only clearing the mask over a positive time is animated. With isActive the duration is
    // ignored, and a duration of 0 clears the mask at once.
    if (isActive || maskFadeDuration <= 0) {
        mask->SetAlpha(isActive ? MASK_ALPHA : 0);
    } else {
        Tween::Fade(mask, 0, maskFadeDuration);
    }
}

void GiftSystem::AnimateCurvedText(const std::string& text) {
    curvedTextAnimator->node->SetActive(true);
    curvedTextAnimator->Initialize({text});
    curvedTextAnimator->AnimateTexts();
}

void GiftSystem::DeactivateCurvedTextAnimator() {
    curvedTextAnimator->node->SetActive(false);
}

void GiftSystem::SetCamera(Ref<Camera> camera) {
    canvas->SetCamera(std::move(camera));
}

Ref<Node> GiftSystem::GetCurrencyObjectTarget(const std::shared_ptr<IGameItem>& item) const {
    return CurrencyObjectController::Instance()->GetTarget(item);
}

Task GiftSystem::MoveUpCurrencyObjectAndFadeOut(Ref<CurrencyObject> currencyObject, float upValue, float duration,
                                                Action callBack) {
    const auto& flights = CurrencyObjectController::Instance();
    // Muting comes before the command is queued, and the command is put at the front, ahead of
    // what already waits in the main flow. The rise and fade below does not wait for it.
    if (const auto* item = currencyObject->Item()->As<ConsumableItem>(); item && item->IsSilent()) {
        flights->MuteConsumableItemType(currencyObject->Item());
        TryToCollectMutedGifts(true);
    }
    return flights->MoveUpCurrencyObjectAndFadeOut(currencyObject, upValue, duration, std::move(callBack));
}

void GiftSystem::TryToCollectMutedGifts(bool prepend) {
    // Looks the singleton up when the command runs, not when it is queued, so the queue holds no
    // pointer to this object.
    const auto present = [] { return Instance()->PresentMutedGifts(); };
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(present, "MutedGifts"), false, prepend);
}

Task GiftSystem::PresentMutedGifts() {
    const Gift& waiting = CurrencyObjectController::Instance()->waitingGiftToBeAnimated;
    const auto waitsSilently = [](const auto& item) { return item->Amount() >= 1 && item->IsSilent(); };
    // Several commands may be queued for the same items. The first presents them all, and a later
    // one that finds nothing of at least 1 leaves here, before it touches the input.
    if (std::ranges::none_of(waiting.consumableItems, waitsSilently)) {
        co_return;
    }
    CommonSignals::SetInputState(false);
    // The copy shares its items with the waiting gift, so that each is unmuted in full as it lands.
    co_await nonPackedGiftsUIController->CollectMutedGifts(std::make_shared<Gift>(waiting),
                                                           CurrencyChangeSource::Unknown, false, false, false);
    // Input stays off for this pause too, after the last item has landed.
    co_await Delay(SILENT_ITEMS_PAUSE_MILLISECONDS);
    CommonSignals::SetInputState(true);
}
