#pragma once

#include "game/daily/spin/daily_spin_data.h"
#include "game/ui/panels/panel.h"

class CustomButton;
class GiftArea;
class CurrencyObject;
class DailySpinPanel;
class Image;
class Text;
namespace InAppProducts {
class ItemUI;
}

namespace DailySpin {

class RewardedAdStreak;

/// The jackpot's chest over the won wheel: it squashes and stretches, bursts open, scatters its gifts along arcs over
/// the wheel and fades away.
class Jackpot : public Component {
public:
    void Describe(Fields& fields) override;

    /// Plays the reveal; the gifts burst out halfway through, and the task ends as the chest has faded.
    Task Animate(Gifts::ConsumableItems gifts, Ref<DailySpinPanel> panel);
    /// Lays the gifts out on arcs of three, the outermost first, around the wheel's middle. They are collected, so
    /// that the claim's flight takes them to their counters.
    void PrepareGifts(const Gifts::ConsumableItems& gifts, const DailySpinPanel& panel);
    /// Puts the chest back as it was before its reveal: whole, unfaded and at rest.
    void ResetContents();

private:
    Ref<Node> pivotTransform;
    Ref<Image> shineImage;
    Ref<Image> chestImage;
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

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;

    State CurrentState() const { return state; }
    SpinType CurrentSpinType() const { return currentSpinType; }
    int SelectedSliceIndex() const { return selectedSliceIndex; }
    /// The node that shows a slice on the wheel.
    Ref<Node> SliceNode(int index) const { return sliceNodes.at(index); }
    Vec2 OriginOfWheel() const;
    /// Where a won jackpot's gifts lie until they fly.
    Ref<Node> JackpotGiftsTransform() const { return prizeSpot; }
    /// The wheel's slices as they stand, multiplied by the day's ad streak.
    std::vector<DailySpin::SlicePack>& Slices() { return slices; }
    /// What shows a slice's prize on the wheel.
    Ref<Node> GiftTransformOfSlice(int index) const;
    /// Shows a slice's prize at its present amount.
    void ShowSliceGift(int index);

protected:
    void OnDisable() override;
    void Update() override;

private:
    void Initialize(SpinType spinType, State newState);
    void SetState(State newState);
    void SetGifts();
    void SetActionButtonState();
    void SetInteractableActionButton(bool isInteractable);
    void OnClickActionButton();

    void SelectSlice();
    bool IsReadyToGetJackpot();
    void SetNextDateForJackpot(int minDays, int maxDays);
    static bool IsSliceAvailable(const DailySpin::SlicePack& slice);

    Task Spin();
    float SelectedGiftAngle() const;
    Task FocusOnGift();
    Task TransitionToGoldenWheel();
    void Collect();
    Task CollectGifts();
    void PurchaseGoldenSpin();
    void OnPurchaseGoldenSpin(const std::string& packageID, bool succeeded);
    void WatchRewardedAdToSpin();
    void OnRewardedAdCompleted();
    void OnRewardedAdStateChanged();
    const DailySpin::DailySpinBuilder& Builder(SpinType type) const;
    /// The bulbs chase each other while the wheel turns, blink together over a prize and glow slowly otherwise.
    void LightAnimation(State forState);

    Ref<Node> innerWheel;
    Ref<Image> wheelBodyImage;
    Ref<Image> wheelCenterImage;
    Ref<Node> pointer;
    Ref<Node> sliceTemplate;
    Ref<Node> prizeSpot;
    Ref<Node> freeHeader;
    Ref<Node> goldenHeader;
    Ref<Node> rewardedAdIcon;
    Ref<Text> actionButtonText;
    std::vector<Ref<Image>> lights;
    std::vector<Ref<Image>> centerLights;
    /// The golden spin's product, with its price; its button buys.
    Ref<InAppProducts::ItemUI> goldenSpinItemUI;
    Ref<DailySpin::RewardedAdStreak> rewardedAdStreak;
    std::vector<std::string> dailySpinBuilders;

    std::vector<DailySpin::DailySpinBuilder> builders;
    std::vector<DailySpin::SlicePack> slices;
    std::vector<Ref<Node>> sliceNodes;
    Ref<Node> prizeNode;
    int selectedSliceIndex = 0;
    int lastTickSlice = 0;
    float secondsPerDegree = 0.002f;
    State state = State::ReadyToSpin;
    SpinType currentSpinType = SpinType::Free;
};
