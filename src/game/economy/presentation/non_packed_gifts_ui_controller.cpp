/*
 * Presents rewards that come without a chest or box. CollectGifts lays out a gift's items and
 * waits for a tap; AnimateGiftTransform brings an existing picture to the middle and claims it by
 * tap or by itself. Both end in CollectGift, which tells them apart by currentGiftTransform.
 * CollectMutedGifts goes its own way, with no heading, mask or tap. Initialize may be called
 * beforehand to choose the texts; otherwise BeginPresentation does it, and isInitialized remembers
 * this until the claim starts.
 */
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"

#include "engine/assets/phrases.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/flight/reward_motion.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/presentation/claims.h"
#include "game/economy/presentation/gift_heading.h"
#include "game/economy/presentation/gift_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"

using namespace Gifts;

REGISTER_TYPE(NonPackedGiftsUIController);

namespace {

constexpr float FADE_SECONDS = 0.5f;
constexpr float MASK_FADE_SECONDS = 1;
constexpr float ITEM_POP_SECONDS = 0.25f;
constexpr float FIRST_ITEM_DELAY = 0.1f;
constexpr float ITEM_DELAY_STEP = 0.05f;

constexpr float FLY_IN_BOW = 1;
constexpr int TARGET_FIELDS_DELAY_MILLISECONDS = 500;
constexpr float AUTO_COLLECT_PAUSE = 0.25f;
constexpr float TARGET_FLIGHT_SECONDS = 1;
constexpr float TARGET_LANDING_SCALE = 0.5f;
constexpr float PUT_BACK_SECONDS = 0.5f;

void LiftAboveLayer(const Node& picture, bool isLifted) {
    // A picture without a canvas of its own is left in its normal order.
    if (const Ref<Canvas> canvas = picture.Get<Canvas>()) {
        canvas->SetOverrideSorting(isLifted);
    }
}

} // namespace

void NonPackedGiftsUIController::Describe(Fields& fields) {
    fields.Required("giftsParentTransform", giftsParentTransform);
    fields.Required("heading", heading);
    fields.Required("bottomField", bottomField);
}

void NonPackedGiftsUIController::Initialize(const std::string& title, const std::string& description,
                                            bool showLevelRewardBadge) {
    // The badge and the confetti go together: both appear only when the level is shown.
    const auto level =
        showLevelRewardBadge ? std::optional(UserDataController::Instance()->shownLevelIndex) : std::nullopt;
    heading->Prepare(title.empty() ? Phrases::Get("InGameEvents/Reward") : title, description, level);
    HideFields(0);
    animateConfetti = showLevelRewardBadge;
    isInitialized = true;
}

void NonPackedGiftsUIController::BeginPresentation(bool activateGameUIEventSystem, const std::string& title) {
    GiftSystem::Instance()->activateGameUIEventSystem = activateGameUIEventSystem;
    // An earlier Initialize wins, and the title passed here is then ignored.
    if (!isInitialized) {
        Initialize(title);
    }
}

Task NonPackedGiftsUIController::CollectGifts(std::shared_ptr<Gift> gift, CurrencyChangeSource source,
                                              LooseGiftOptions options) {
    BeginPresentation(options.activateGameUIEventSystem, options.title);
    // Marks this as a presentation of loose items. Otherwise CollectGift would fly the picture of
    // an earlier AnimateGiftTransform and leave these items where they are.
    currentGiftTransform = nullptr;
    GiftSystem::Instance()->SetCanvasGroupState(true, node);
    co_await NextFrame(Lifetime());
    co_await ShowFields();
    // Not awaited, so a tap can claim while the items are still popping in.
    CreateCurrencyObjects(gift);
    co_await ClaimAtNextTap({source, options.forceIncrease, options.collect, options.muteIndicator}, options.onClick);
}

Task NonPackedGiftsUIController::CollectMutedGifts(std::shared_ptr<Gift> gift, CurrencyChangeSource source,
                                                   bool forceIncrease, bool collect, bool muteIndicator) {
    // Clears a heading and bottom field that an earlier presentation may have left visible, as
    // this one shows neither.
    HideFields(0);
    GiftSystem::Instance()->SetCanvasGroupState(true, node, false, 0);
    co_await NextFrame(Lifetime());
    // No tap ends this presentation, so the pops are awaited here, or the items would fly off
    // before they are fully shown.
    co_await CreateCurrencyObjects(gift);
    co_await CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(
        source, {.collectItem = collect, .forceIncreaseInventory = forceIncrease, .muteIndicator = muteIndicator});
    GiftSystem::Instance()->SetCanvasGroupState(false, node);
}

Task NonPackedGiftsUIController::ShowFields() {
    // Reads the flag and clears it in one step, so that one Initialize gives confetti once at
    // most. The bottom field fades in only when the whole heading has finished.
    co_await heading->Show(std::exchange(animateConfetti, false));
    co_await Tween::Fade(bottomField, 1, FADE_SECONDS).From(0.0f).Await(Lifetime());
}

void NonPackedGiftsUIController::HideFields(float fadeSeconds) {
    heading->Hide(fadeSeconds);
    Tween::KillTarget(bottomField);
    if (fadeSeconds > 0) {
        Tween::Fade(bottomField, 0, fadeSeconds);
    } else {
        bottomField->SetAlpha(0);
    }
}

Task NonPackedGiftsUIController::CreateCurrencyObjects(std::shared_ptr<Gift> gift) {
    // A missing gift counts as an empty one: nothing is created, and there is nothing to wait for.
    GiftItems items = gift ? gift->CurrencyObjectItems() : GiftItems();
    Extensions::SortByPriority(items);
    std::vector<Task> pops;
    float delay = FIRST_ITEM_DELAY;
    for (const auto& item : items) {
        // Items below 1 get no picture, but they still use up a step of the delay.
        if (item->Amount() >= 1) {
            const Ref<CurrencyObject> object = CurrencyObjectController::Instance()->GetCurrencyObject(
                CurrencyTemplates::PRESENTATION, item, {.parent = giftsParentTransform, .isCollected = true});
            pops.push_back(RewardMotion::PopIn(object, ITEM_POP_SECONDS).SetDelay(std::max(0.0f, delay)).Await());
        }
        // The delay shrinks along the sorted list: the first item waits 0.1 s, the second 0.05 s
        // and the third about 0. From the fourth on it is negative, which is why it is held at 0
        // above.
        delay -= ITEM_DELAY_STEP;
    }
    return WhenAll(pops);
}

Task NonPackedGiftsUIController::ClaimAtNextTap(Claim claim, Action onClick) {
    co_await Claims::NextTouch(Lifetime());
    // Collecting is started before onClick and awaited after it, so the callback runs at the tap
    // and not when the items have landed.
    const Task collecting = CollectGift(claim);
    if (onClick) {
        onClick();
    }
    co_await collecting;
}

Task NonPackedGiftsUIController::CollectGift(Claim claim) {
    const Ref<GiftSystem> layer = GiftSystem::Instance();
    // Cleared before the first wait, not at the end, so that an Initialize made for the next
    // presentation during the flight is not undone.
    isInitialized = false;
    CommonSignals::SetInputState(false);
    HideFields(FADE_SECONDS);
    layer->SetMaskState(false, MASK_FADE_SECONDS);
    if (currentGiftTransform) {
        co_await CollectTargetGift(claim);
    } else {
        co_await CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(
            claim.source, {.collectItem = claim.collect,
                           .forceIncreaseInventory = claim.forceIncrease,
                           .muteIndicator = claim.muteIndicator});
    }
    // Reached only after the flight. With the flag off, input stays off, and whoever started the
    // presentation has to switch it on.
    if (layer->activateGameUIEventSystem) {
        CommonSignals::SetInputState(true);
    }
    layer->SetCanvasGroupState(false, node);
}

Task NonPackedGiftsUIController::AnimateGiftTransform(Ref<Node> giftTransform, std::shared_ptr<IGiftItem> item,
                                                      CurrencyChangeSource source, TargetGiftOptions options) {
    BeginPresentation(options.activateGameUIEventSystem, "");
    // With autoCollect the layer is not brought up: the picture flies over the running screen,
    // without fields and without a tap.
    if (!options.autoCollect) {
        GiftSystem::Instance()->SetCanvasGroupState(true, node);
    }
    co_await NextFrame(Lifetime());

    currentGiftTransform = giftTransform;
    currentItem = std::move(item);
    onClaimAnimationComplete = options.callback;
    targetPositionTransform = options.targetPositionTransform;
    // The picture keeps its own parent, so it needs its own sorting to be drawn over the layer.
    // ResetTargetGiftImage takes this back.
    LiftAboveLayer(*giftTransform, true);
    // An older tween on the picture would pull against the flight and the scaling below.
    Tween::KillTarget(giftTransform);
    if (const auto effect = giftTransform->GetInChildren<ParticleSystem>()) {
        effect->Play();
    }
    const Vec2 restingPlace = options.targetPosition.value_or(giftsParentTransform->Position());
    // Flight and scaling run side by side and are not awaited, so the waits below have to cover
    // their duration.
    RewardMotion::FlyBowed(giftTransform, restingPlace, options.duration, FLY_IN_BOW).SetEase(Ease::InCubic);
    Tween::Scale(giftTransform, options.targetScale, options.duration).SetEase(Ease::InCubic);

    if (options.autoCollect) {
        // Counts from the start of the flight: one of 0.5 s is collected after 0.75 s, a quarter
        // of a second after it arrives.
        co_await DelaySeconds(options.duration + AUTO_COLLECT_PAUSE, Lifetime());
        co_await CollectGift({.source = source, .collect = options.collect, .muteIndicator = options.muteIndicator});
    } else {
        CommonSignals::SetInputState(true);
        // Taps during this pause and while the fields fade in do not claim; listening starts only
        // after both.
        co_await Delay(TARGET_FIELDS_DELAY_MILLISECONDS, Lifetime());
        co_await ShowFields();
        co_await ClaimAtNextTap({source, options.forceIncrease}, options.onClickedToClaim);
    }
}

Task NonPackedGiftsUIController::CollectTargetGift(Claim claim) {
    const Ref<CurrencyObjectController> flights = CurrencyObjectController::Instance();
    // Kept in a local, as currentItem may change during the animation and the item unmuted at the
    // end must be the one muted here.
    const std::shared_ptr<IGiftItem> item = currentItem;
    if (claim.muteIndicator) {
        flights->MuteConsumableItemType(item);
    }
    // Without collect the item is only animated and the inventory is not touched here. Otherwise
    // it is booked before the flight, so a flight that is cut short does not lose it.
    if (item && claim.collect) {
        GameEconomy::Instance()->CollectItem(item, claim.source, true, claim.forceIncrease);
    }
    co_await TargetGiftCollectAnimation();
    flights->UnMuteGiftItemType(item);
}

Task NonPackedGiftsUIController::TargetGiftCollectAnimation() {
    const Ref<Node> picture = currentGiftTransform;
    if (const auto effect = picture->GetInChildren<ParticleSystem>()) {
        effect->Stop();
    }
    // An item flies to its own target, and the given transform serves only when there is no item.
    // If the chosen one is null, the picture rises and shrinks on the spot.
    const Ref<Node> destination =
        currentItem ? GiftSystem::Instance()->GetCurrencyObjectTarget(currentItem) : targetPositionTransform;
    if (destination) {
        RewardMotion::FlyBowed(picture, destination->Position(), TARGET_FLIGHT_SECONDS).SetEase(Ease::InCubic);
        co_await Tween::Scale(picture, TARGET_LANDING_SCALE, TARGET_FLIGHT_SECONDS).SetEase(Ease::InCubic);
    } else {
        co_await RewardMotion::RiseAndShrink(picture);
    }
    // Runs once the picture has arrived, but before the landing effect and before
    // CollectTargetGift unmutes the item.
    if (onClaimAnimationComplete) {
        onClaimAnimationComplete();
    }
    RewardMotion::Land(currentItem.get(), destination);
}

void NonPackedGiftsUIController::ResetTargetGiftImage() {
    // Puts the picture back at its parent's origin at once and lets only the scale spring back to
    // 1. The reference is kept, so a second call does no harm, and a call before any picture was
    // shown does nothing.
    if (currentGiftTransform) {
        Tween::KillTarget(currentGiftTransform);
        currentGiftTransform->SetLocalPosition(Vec2(0));
        Tween::Scale(currentGiftTransform, 1, PUT_BACK_SECONDS).SetEase(Ease::OutBack);
        LiftAboveLayer(*currentGiftTransform, false);
    }
}

void NonPackedGiftsUIController::PlayParticle() {
    heading->PlayConfetti();
}
