/*
 * Shows one step of the ladder by switching its nodes and running tweens on its images and
 * rewards. Initialize puts the step back to its dimmed look, ActivateNextRewardAnimation lights
 * it, and CollectRewardsAnimation and TickAnimation play once it has been earned. Those last two
 * are coroutines that can be cancelled, or can outlive the component, so they check IsAlive after
 * a wait before touching its members again.
 */
#include "game/level_ui/continue/rewarded_ad_extra_move_reward_item.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object_controller.h"

REGISTER_TYPE(RewardedAdExtraMoveRewardItem);

namespace {

constexpr int BONUS_TEMPLATE = 10;
constexpr float BONUS_SIZE = 175;
constexpr float MASK_ALPHA = 0.675f;
constexpr float TICK_GROW_SECONDS = 0.3f;

} // namespace

void RewardedAdExtraMoveRewardItem::Motion::Describe(Fields& fields) {
    fields("seconds", seconds);
    fields("ease", ease);
}

void RewardedAdExtraMoveRewardItem::Describe(Fields& fields) {
    fields.Required("tickObject", tickObject);
    fields.Required("numberIndicator", numberIndicator);
    fields.Required("activeItemBackgroundImage", activeItemBackgroundImage);
    fields.Required("extraMoveObject", extraMoveObject);
    fields.Required("extraMoveAmountText", extraMoveAmountText);
    fields.Required("extraMoveParticleObject", extraMoveParticleObject);
    fields.Required("bonusItemTransform", bonusItemTransform);
    fields.Required("bonusItemParticleObject", bonusItemParticleObject);
    fields.Required("maskBgImage", maskBgImage);
}

void RewardedAdExtraMoveRewardItem::Initialize(const Ads::ExtraMoveData& step) {
    // A fade still running from an earlier showing would go on changing the alphas that are set
    // below, so both images are released first.
    Tween::KillTarget(activeItemBackgroundImage);
    Tween::KillTarget(maskBgImage);
    node->SetActive(true);
    extraMoveAmountText->SetText(fmt::format("+{}", step.moveCount));
    ShowBonus(step);

    ShowSparkles(false);
    // ActivateNextRewardAnimation switches this node off when its fade ends, so setting the alpha
    // alone would not bring the mask back.
    maskBgImage->node->SetActive(true);
    maskBgImage->SetAlpha(MASK_ALPHA);
    tickObject->SetActive(false);
    numberIndicator->SetActive(true);
    activeItemBackgroundImage->SetAlpha(0);
}

void RewardedAdExtraMoveRewardItem::ShowBonus(const Ads::ExtraMoveData& step) {
    // The parent is switched, not the transform itself, so whatever surrounds the bonus disappears
    // with it on a step without a counted bonus.
    bonusItemTransform->Parent()->SetActive(step.HasCountedBonus());
    if (step.HasCountedBonus()) {
        const Ref<CurrencyObject> bonus = CurrencyObjectController::Instance()->GetCurrencyObject(
            BONUS_TEMPLATE, step.bonusItems, {.parent = bonusItemTransform, .rectSize = BONUS_SIZE});
        const Ref<Text> amount = bonus->AmountText();
        amount->node->SetActive(true);
        amount->SetText(fmt::format("X{}", step.bonusItems->Amount()));
        // Lettered as the moves beside it; the size stays the template's.
        amount->SetStyle(extraMoveAmountText->Style());
    }
}

void RewardedAdExtraMoveRewardItem::ShowSparkles(bool isShown) {
    extraMoveParticleObject->SetActive(isShown);
    bonusItemParticleObject->SetActive(isShown);
}

void RewardedAdExtraMoveRewardItem::SetItemState(RewardItemState state) {
    // Only Completed hides the number; None, Passive and Active all show it.
    numberIndicator->SetActive(state != RewardItemState::Completed);
}

void RewardedAdExtraMoveRewardItem::ActivateNextRewardAnimation(Motion itemFade, Motion backgroundFade) {
    numberIndicator->SetActive(true);
    Tween::Fade(activeItemBackgroundImage, 1, backgroundFade.seconds).SetEase(backgroundFade.ease);
    // The callback holds the mask itself and not this component, and switches the node off only
    // once the fade has run out.
    Tween::Fade(maskBgImage, 0, itemFade.seconds).SetEase(itemFade.ease).OnComplete([mask = maskBgImage] {
        mask->node->SetActive(false);
    });
    ShowSparkles(true);
}

Task RewardedAdExtraMoveRewardItem::CollectRewardsAnimation(float scale, Motion up, Motion down, float moveAmount,
                                                            CancellationToken cancellation) {
    ShowSparkles(false);
    numberIndicator->SetActive(false);
    // A cancelled wait does not end the coroutine here: the way back must still run, or the
    // rewards would stay enlarged and apart. With a moveAmount of 20 the moves go up 20 and then
    // down 20, the bonus the other way round, and both end where they began.
    co_await WasCancelled(Swell(scale, moveAmount, up, cancellation));
    if (IsAlive()) {
        co_await Swell(1, -moveAmount, down, cancellation);
    }
}

Task RewardedAdExtraMoveRewardItem::Swell(float scale, float shift, Motion motion, CancellationToken cancellation) {
    const Tween swell = Tween::Sequence(this);
    for (const auto& [reward, rise] : {std::pair(extraMoveObject, shift), std::pair(bonusItemTransform, -shift)}) {
        // Everything is inserted at 0, so both rewards scale and move at the same time.
        swell.Insert(0, Tween::Scale(reward, scale, motion.seconds).SetEase(motion.ease));
        swell.Insert(0, Tween::LocalMoveY(reward, rise, motion.seconds).SetRelative().SetEase(motion.ease));
    }
    // The shifts are relative, so a cancelled sequence has to finish and not stop halfway;
    // otherwise the opposite shift that follows would leave the rewards off their places.
    return swell.Await(cancellation, OnCancel::Complete);
}

Task RewardedAdExtraMoveRewardItem::TickAnimation(Motion backgroundFade, float delayAfterTick,
                                                  CancellationToken cancellation) {
    tickObject->SetActive(true);
    Tween::Scale(tickObject, 1, TICK_GROW_SECONDS).From(Vec2(0)).SetEase(Ease::OutBack);
    // The growth of the tick is not awaited, so the delay counts from its start: with less than
    // 0.3 seconds the background begins to fade while the tick is still growing. Cancelling only
    // cuts the delay short.
    co_await WasCancelled(DelaySeconds(delayAfterTick, cancellation));
    if (IsAlive()) {
        Tween::Fade(activeItemBackgroundImage, 0, backgroundFade.seconds).SetEase(backgroundFade.ease);
    }
}
