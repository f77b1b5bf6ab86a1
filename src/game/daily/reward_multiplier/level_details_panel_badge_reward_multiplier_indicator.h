#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
class RewardMultiplierTimeIndicator;
class Text;
enum class LevelRank;

/// The look and the countdown of the reward multiplier on the badge of the level details.
class LevelDetailsPanelBadgeRewardMultiplierIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    /// Reads the level's rank and the item; the callback runs when the multiplier runs out.
    void Initialize(Action onTimerFinished);
    /// After the badge has written its texts.
    void SetPanelPropertiesForRewardMultiplier();
    /// What the badge prints for a rank's own multiplier.
    int GetFinalRewardMultiplier(int multiplier) const;
    bool IsNormalLevelRewardMultiplierActive() const;

private:
    Ref<Text> rewardsText;
    Ref<Node> extraGoldInfoGameObject;
    Ref<Text> goldText;
    Ref<Node> badgeParentTransform;
    Ref<Node> extraEventRewardsParentRectTransform;
    Ref<Node> timerParentRectTransform;
    Ref<Image> badgeImage;
    Sprite rewardMultiplierBadgeWithCoin;
    Sprite rewardMultiplierDefaultBadge;
    Ref<RewardMultiplierTimeIndicator> rewardMultiplierTimeIndicator;
    std::string rewardMultiplierDefaultBadgeMaterial;
    std::string goldTextMaterial;

    bool isRewardMultiplierActive = false;
    LevelRank rank{};
};
