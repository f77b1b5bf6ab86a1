#pragma once

#include "engine/animation/tween.h"
#include "game/services/ads/ad_remote_data.h"

class CurrencyObject;
class Text;

/// One step of the ladder of ads: its number, its moves and its bonus.
class RewardedAdExtraMoveRewardItem : public Component {
public:
    enum class RewardItemState { None, Passive, Active, Completed };

    /// The time and ease of one move.
    struct Motion {
        void Describe(Fields& fields);

        float seconds = 0;
        Ease ease = Ease::OutQuad;
    };

    void Describe(Fields& fields) override;

    /// Shows the step dimmed.
    void Initialize(const Ads::ExtraMoveData& step);
    void SetItemState(RewardItemState state);
    /// Lights the step up as the one to watch next.
    void ActivateNextRewardAnimation(Motion itemFade, Motion backgroundFade);
    /// The rewards swell and move apart for a moment. Cancelled, these two jump to their ends.
    Task CollectRewardsAnimation(float scale, Motion up, Motion down, float moveAmount, CancellationToken cancellation);
    Task TickAnimation(Motion backgroundFade, float delayAfterTick, CancellationToken cancellation);

private:
    void ShowBonus(const Ads::ExtraMoveData& step);
    void ShowSparkles(bool isShown);
    Task Swell(float scale, float shift, Motion motion, CancellationToken cancellation);

    Ref<Node> tickObject;
    Ref<Node> numberIndicator;
    Ref<Image> activeItemBackgroundImage;
    Ref<Node> extraMoveObject;
    Ref<Text> extraMoveAmountText;
    Ref<Node> extraMoveParticleObject;
    Ref<Node> bonusItemTransform;
    Ref<Node> bonusItemParticleObject;
    Ref<Image> maskBgImage;
};
