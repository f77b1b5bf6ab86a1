#pragma once

#include "game/daily/bonus/daily_bonus_data.h"
#include "game/level_ui/styles/stylized_component.h"
#include "game/ui/panels/panel.h"

class CustomButton;
class DailyBonusPanel;
class CustomSlider;
class GiftArea;
class Text;

namespace DailyBonus {

/// One stage of the monthly bar: its gift and the claimed days it needs.
class StageUIObject : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const MonthlyProgressStage& stage, int stageIndex);
    void SetState(bool isCollected);

    Ref<GiftArea> giftArea;
    int stageIndex = 0;

private:
    void ShowGiftDetails(bool isCollected);

    Ref<Text> requiredScoreText;
    Ref<Node> unclaimedIndicator;
    Ref<Node> claimedIndicator;
};

/// The monthly bar of the daily bonus pop-up, a stage object at the end of each stage's share.
class MonthlyProgressField : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize();
    /// Moves the bar from where it was last shown to where the score stands.
    Task UpdateProgressBar(float duration);
    Task AnimateCollectableIcon();
    /// The gift of the stage that the last claim completed, if any.
    std::shared_ptr<Gifts::Gift> TryToGetGift() const;
    /// Plays the completed stage's gift on its way to the counters; its items were granted with the claim.
    Task CollectGiftAnimation();

    float GetProgressBarValue() const;
    float GetLastShownProgressBarValue() const;

private:
    Ref<StageUIObject> JustCompletedStage() const;
    float BarValue(int stageIndex, float ratio) const;

    Ref<Node> giftUIObjectPrefab;
    Ref<Node> giftsParent;
    Ref<Node> collectableIcon;
    Ref<CustomSlider> progressBar;
    /// Fractions of the bar, one pair for each stage; a stage without one has none.
    std::vector<Vec2> uiConstants;
    std::vector<Ref<StageUIObject>> stageUIObjects;
};

/// One day of the week in the pop-up.
class DailyBonusDayContainer : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const WeeklyProgressStage& stage, bool isContainerCurrentDay, Ref<DailyBonusPanel> owner);
    /// Only the missed day just before today, while ads run.
    bool IsRewardedAdAvailable() const;
    Task PlayGiftClaimAnimation();

    int day = 1;

private:
    void OnContainerButtonClick();
    void OnRewardedAdButtonClick();
    Task OnRewardedAdCompleted();

    Ref<GiftArea> giftArea;
    Ref<Node> tick;
    Ref<Node> shine;
    Ref<Node> missedVeil;
    Ref<Text> dayText;
    Ref<CustomButton> containerButton;
    Ref<CustomButton> rewardedAdButton;
    Ref<DailyBonusPanel> panel;
    bool isCurrentDay = false;
    State state = State::NotReached;
};

} // namespace DailyBonus

/// The week's seven days and the monthly bar. Today's gift is claimed by the claim button, the close button or today's
/// day; the missed day just before today can be won back with an ad.
class DailyBonusPanel : public Panel, public IStylizedComponentInitializer {
public:
    NAMED_MEMBER_ENUM(GiftCollectSource, Daily, RewardedAd);

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

    Task TryToCollectDailyBonusGift(int day, GiftCollectSource source);
    bool IsRewardedAdExist() const;
    bool IsClaimedDailyGift() const { return isClaimedDailyGift; }

    const std::vector<Ref<StylizedComponent>>& StylizedComponents() const override { return stylizedComponents; }
    void SetStylizedComponents(std::vector<Ref<StylizedComponent>> components) override {
        stylizedComponents = std::move(components);
    }
    /// Dresses the parts in the look of the template in use.
    void InitializeStylizedComponents() override;

private:
    void InitializeButtons();
    void InitializeGiftContainers();
    void ClaimGifts(int day, GiftCollectSource source);
    Task PlayAnimations(int day);
    void DisableButtons();
    void ClosePanel();
    Ref<DailyBonus::DailyBonusDayContainer> GetGiftContainer(int day) const;

    std::vector<Ref<DailyBonus::DailyBonusDayContainer>> giftContainers;
    Ref<Text> actionButtonText;
    Ref<Text> headerText;
    Ref<DailyBonus::MonthlyProgressField> progressField;
    std::vector<Ref<StylizedComponent>> stylizedComponents;
    bool isMonthlyGiftAvailable = false;
    bool isClaimedDailyGift = false;
};
