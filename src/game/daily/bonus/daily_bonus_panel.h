#pragma once

#include "engine/text/text_style.h"
#include "game/daily/bonus/daily_bonus_data.h"
#include "game/level_ui/styles/stylized_component.h"
#include "game/ui/panels/panel.h"

class CustomButton;
class DailyBonusPanel;
class CustomSlider;
class GiftArea;
class Image;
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
    /// When the last claim completed a stage: marks it collected and, through the command queue, closes the pop-up,
    /// plays the stage's gift on its way to the counters (its items were granted with the claim), runs the callback,
    /// and opens the given panel again. Without a completed stage nothing happens and the callback is not run.
    void CollectGiftAnimation(Action onAnimationCompleted, Ref<Panel> panel);

    float GetProgressBarValue() const;
    float GetLastShownProgressBarValue() const;

private:
    Ref<StageUIObject> JustCompletedStage() const;
    Task CollectGift(Ref<StageUIObject> stage, Action onAnimationCompleted);
    float BarValue(int stageIndex, float ratio) const;

    Ref<Node> giftUIObjectPrefab;
    Ref<Node> giftsParent;
    Ref<Node> collectableIcon;
    Ref<CustomSlider> progressBar;
    /// Fractions of the bar, one pair for each stage; a stage without one has none.
    std::vector<Vec2> uiConstants;
    std::vector<Ref<StageUIObject>> stageUIObjects;
};

class DailyBonusFieldCustomizer;

/// One day of the week in the pop-up: its gift, its tick once claimed, and today's shine.
class DailyBonusDayContainer : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void Initialize(const WeeklyProgressStage& stage, bool isContainerCurrentDay);
    /// The day's look for its state; a plain day has one look only.
    virtual void InitializeStylizedGameObjectSpawner(State stageState) {}
    virtual bool IsRewardedAdAvailable() const { return false; }
    Task PlayGiftClaimAnimation(Action onCompleteCallback = {});
    /// Today's, until today's gift is claimed.
    bool IsContainerButtonActive() const;

    int day = 1;

protected:
    /// The menu's pop-up.
    Ref<DailyBonusPanel> Panel() const;
    void OnContainerButtonClick();

    Ref<GiftArea> giftArea;
    Ref<Node> visualsTransform;
    Ref<Node> tick;
    Ref<Node> shineEffectImage;
    Ref<Node> startParticleSystem;
    Ref<CustomButton> containerButton;
    Ref<DailyBonusFieldCustomizer> dailyBonusFieldCustomizer;
    bool isCurrentDay = false;
    State state = State::NotReached;
};

/// A day in the template's two looks, greyed when it was missed; the missed day just before today can be won back
/// with an ad.
class DailyBonusDefaultDayContainer : public DailyBonusDayContainer {
public:
    /// A text's own look, kept while it shows that of a missed day.
    struct TextCachedProperties {
        Ref<Text> text;
        std::optional<TextGradient> colorGradient;
        Color outline;
    };

    void Describe(Fields& fields) override;

    void Initialize(const WeeklyProgressStage& stage, bool isContainerCurrentDay) override;
    void InitializeStylizedGameObjectSpawner(State stageState) override;
    /// Only the missed day just before today, while ads run.
    bool IsRewardedAdAvailable() const override;
    void TryToSetTextsAndImagesToDisabled(State stageState);

private:
    void OnRewardedAdButtonClick();
    Task OnRewardedAdCompleted();
    /// Give back the look that a missed day took away.
    void RestoreTexts();
    void RestoreImages();

    Ref<StylizedGameObjectSpawner> unclaimedDefaultDaySpawner;
    Ref<StylizedGameObjectSpawner> claimedDefaultDaySpawner;
    Ref<CustomButton> rewardedAdButton;
    TextGradient disabledTextColorGradient;
    Color disabledTextOutline;
    std::vector<TextCachedProperties> textPropertiesList;
    /// The images that wear the grey of a missed day.
    std::vector<Ref<Image>> greyedImages;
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
    Ref<DailyBonus::MonthlyProgressField> progressField;
    std::vector<Ref<StylizedComponent>> stylizedComponents;
    bool isMonthlyGiftAvailable = false;
    bool isClaimedDailyGift = false;
};
