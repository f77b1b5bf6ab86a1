#pragma once

#include "game/economy/gifts/gift.h"
#include "game/level/content/level_rank.h"
#include "game/services/ads/gift_chances.h"
#include "game/services/ads/rewarded_ad_button_holder.h"

class LevelDetailsPanel;

/// Offers a booster for an ad, beside the play button. Once that is won it shows a tick until a level starts.
class PreLevelRewardedAdButton : public Component, public IRewardedAdButtonHolder {
public:
    void Describe(Fields& fields) override;

    bool IsRewardCollected() const { return isRewardCollected; }
    void SetState(bool isActive, Ref<LevelDetailsPanel> panel);
    void ShowRewardedAd();
    /// The booster for a try of a level, given those that ads have brought so far, oldest first.
    Gifts::ConsumableItemType ChooseGiftType(int tryCount, LevelRank rank,
                                             const std::vector<Gifts::ConsumableItemType>& history) const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void SetGiftIconAnimationState(bool isActive);
    void StopAnimation();
    Sprite GetRandomGiftIcon() const;
    void SelectRandomGift();
    Gifts::ConsumableItemType DrawGiftType(int tryCount, const std::vector<Gifts::ConsumableItemType>& history) const;
    void Collect();

    Ref<Text> buttonText;
    Ref<Image> giftIcon;
    Ref<Node> tickIcon;
    Ref<CanvasGroup> lightGroup1;
    Ref<CanvasGroup> lightGroup2;
    /// One item each: a bomb, a rocket and a cross rocket at least.
    std::vector<std::shared_ptr<Gifts::Gift>> gifts;
    /// The last table serves every try without its own.
    std::vector<GiftChances> giftChances;

    bool isRewardCollected = false;
    Ref<LevelDetailsPanel> levelDetailsPanel;
    std::shared_ptr<Gifts::Gift> randomSelectedGift;
    CancellationSource iconCycle;
};
