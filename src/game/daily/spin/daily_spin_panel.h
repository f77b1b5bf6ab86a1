#pragma once

#include "game/daily/spin/daily_spin_data.h"
#include "game/ui/panels/panel.h"

#include <map>

class CanvasGroup;
class CurrencyObject;
class CustomButton;
class DailySpinIcon;
class DailySpinPanel;
class Image;
class Text;
namespace Utilities::Text {
class CurvedTextAnimator;
}
namespace InAppProducts {
class ItemUI;
}

namespace DailySpin {

class RewardedAdStreak;

/// The jackpot's chest on the wheel. Won, its contents move onto the wheel; the chest squashes and stretches, its gift
/// pictures shrink into it, it bursts onto its gifts, which spread out in arcs over the wheel, and fades away.
class Jackpot : public Component {
public:
    void Describe(Fields& fields) override;

    /// Plays the reveal; the gifts burst out halfway through, and the callback runs once the chest has faded.
    Task Animate(Gifts::ConsumableItems gifts, Ref<DailySpinPanel> panel, Action callback = {});
    /// Lays the gifts out on arcs of three, the outermost first, around the wheel's middle. They are collected, so
    /// that the claim's flight takes them to their counters.
    void PrepareGifts(const Gifts::ConsumableItems& gifts, const DailySpinPanel& panel);
    /// Puts the contents back under the chest, where and as large as they were, unfaded and with their pictures.
    void ResetContents();
    /// What moves onto the wheel when the jackpot is won.
    Ref<Node> Contents() const { return contents; }
    /// The gifts that the player can use by now; a locked power-up is left out.
    static Gifts::ConsumableItems GetAvailableGifts(const Gifts::ConsumableItems& gifts);

protected:
    void Awake() override;

private:
    Ref<Node> pivotTransform;
    Ref<Node> giftImagesTransform;
    Ref<Node> currencyObjectsTransform;
    Ref<Node> contents;
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> shineImage;
    Vec2 initialPosition{0};
    Vec2 initialLocalScale{1};
};

} // namespace DailySpin

/// The wheel of prizes. It offers the spin that is due, turns the wheel onto the drawn slice, shows the prize on top,
/// and grants it when the player claims, by the claim button or the close button.
class DailySpinPanel : public Panel {
public:
    NAMED_MEMBER_ENUM(State, ReadyToSpin, Spinning, ReadyToCollectGift, ReadyToPurchaseGoldenSpin,
                      ReadyToWatchRewardedAd);
    using SpinType = DailySpin::SpinType;

    static constexpr char JACKPOT_DATE_KEY[] = "JackpotDate";
    /// Every tween of the panel carries it, so that they go together.
    static constexpr char TWEEN_ID[] = "DailySpinPanel";

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;

    State CurrentState() const { return state; }
    SpinType CurrentSpinType() const { return currentSpinType; }
    int SelectedSliceIndex() const { return selectedSliceIndex; }
    /// Where the hub stands, in the world.
    Vec2 OriginOfWheel() const;
    /// The wheel's slices as they stand, multiplied by the day's ad streak.
    std::vector<DailySpin::SlicePack>& Slices() { return slices; }
    /// What shows a slice on the wheel: the picture of its one gift, else the golden wheel on the ad wheel, else the
    /// jackpot.
    Ref<Node> GiftTransformOfSlice(int index) const;
    /// The picture of a slice's one gift; none for the jackpot and the golden wheel.
    Ref<CurrencyObject> CurrencyObjectOfSlice(int index) const;
    /// Shows a slice's one gift at its present amount.
    void ShowSliceGift(int index);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Initialize(SpinType spinType, State newState, bool showCloseButton);
    void SetState(State newState);
    void SetUI(bool showCloseButton);
    void SetHeaderState();
    void SetGifts();
    /// Gives the pictures of the wheel's slices back to the pool.
    void ResetCurrencyObjects();
    void SetActionButtonState();
    void SetInteractableActionButton(bool isInteractable);
    void SetInteractableCloseButton(bool isInteractable);
    void OnClickActionButton();

    void SelectSlice();
    bool IsReadyToGetJackpot();
    void SetNextDateForJackpot(int minDays, int maxDays);
    static bool IsSliceAvailable(const DailySpin::SlicePack& slice);

    Task Spin();
    float SelectedGiftAngle() const;
    Task FocusOnGift();
    void OnCompleteFocus();
    Task TransitionToGoldenWheel();
    void Collect();
    Task CollectGifts(bool isJackpot);
    void GiftCollectCallback();
    void PurchaseGoldenSpin();
    void OnPurchaseGoldenSpin(const std::string& packageID, bool succeeded);
    void WatchRewardedAdToSpin();
    void OnRewardedAdCompleted();
    void OnRewardedAdStateChanged();
    /// An exception that ends anywhere while the wheel shows goes into the player's history, with where it ended.
    void HandleErrorLog(const std::string& message, const std::string& stackTrace, LogLevel type);
    const DailySpin::DailySpinBuilder& Builder(SpinType type) const;
    /// The bulbs chase each other while the wheel turns, blink together over a prize and glow slowly otherwise.
    void LightAnimation(State forState);
    void KillAllTweensOnPanel();

    Ref<DailySpin::RewardedAdStreak> rewardedAdStreak;
    /// The golden spin's product, with its price; its button buys.
    Ref<InAppProducts::ItemUI> goldenSpinItemUI;
    Ref<Node> wheelHeader;
    /// A won prize is moved onto it, over the turning disc.
    Ref<Node> wheelBody;
    Ref<Node> innerWheel;
    std::vector<Ref<Image>> lights;
    std::vector<Ref<Image>> centerLights;
    Ref<Image> giftShadow;
    Ref<Image> giftLight;
    std::vector<std::string> dailySpinBuilders;
    Ref<Image> rewardedAdIcon;
    Ref<Image> wheelBodyImage;
    Ref<Image> wheelCenterImage;
    Ref<Image> wheelHeaderImage;
    Ref<Utilities::Text::CurvedTextAnimator> dailySpinHeaderTextAnimator;
    Ref<Utilities::Text::CurvedTextAnimator> goldenSpinHeaderTextAnimator;
    Ref<DailySpin::Jackpot> jackpot;
    Ref<DailySpinIcon> goldenWheel;
    Ref<Node> mainLayout;
    Ref<Node> mainLayoutCenterPosition;
    Ref<Node> mainLayoutOutPosition;
    /// It clicks at each slice that passes under it.
    Ref<Node> pointer;
    Ref<Text> actionButtonText;

    std::vector<DailySpin::DailySpinBuilder> builders;
    const DailySpin::DailySpinBuilder* currentBuilder = nullptr;
    DailySpin::SpinPack spinPack;
    std::vector<DailySpin::SlicePack> slices;
    /// The picture of each slice that has one gift, by the slice's place.
    std::map<int, Ref<CurrencyObject>> currencyObjects;
    int selectedSliceIndex = 0;
    int lastTickSlice = 0;
    /// Of a turn, for each degree.
    float time = 0.002f;
    State state = State::ReadyToSpin;
    SpinType currentSpinType = SpinType::Free;
};
