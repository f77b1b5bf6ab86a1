#pragma once

#include "game/level_ui/continue/rewarded_ad_extra_move_reward_item.h"
#include "game/level_ui/styles/stylized_panel.h"
#include "game/services/ads/rewarded_ad_button_holder.h"

/// The ladder of ads that earns extra moves. However it is closed, the level goes on with the moves and the bonuses of
/// all the steps that were watched.
class RewardedAdExtraMovePanel : public StylizedPanel, public IRewardedAdButtonHolder {
public:
    void Describe(Fields& fields) override;

    /// Sets up a fresh ladder.
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void ShowRewardedVideo();
    void Close(Action callback = {}, bool ignoreCommand = false) override;

private:
    using Motion = RewardedAdExtraMoveRewardItem::Motion;

    void UpdateUI();
    void OnWatched(Ads::RewardedAdType type);
    Task PanelRewardAnimation(int step, CancellationToken cancellation);
    void LightUp(int step);
    static void ContinueGameWithExtraMoves(int watchedSteps);

    std::vector<Ref<RewardedAdExtraMoveRewardItem>> rewardItems;
    Ref<Text> descriptionText;
    Ref<Text> disclaimerText;
    float scaleAmount = 1;
    float moveAmount = 0;
    Motion scaleUp;
    Motion scaleDown;
    Motion itemFade;
    Motion backgroundFade;
    float collectAnimationDelay = 0;
    float tickAnimationDelay = 0;
    float delayBeforeNextItemAnimation = 0;

    /// The ads watched since the panel opened.
    int completedRewardedAdIndex = 0;
    CancellationSource animations;
};
