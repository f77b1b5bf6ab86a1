#pragma once

#include "game/events/framework/ui/in_game_event_ui_controller.h"

class CustomButton;
class CustomSlider;
class Image;
class Text;

namespace InGameEvents {

class CollectAndWin;

namespace CollectAndWinEvent {

class CollectAndWinPanel;

/// The collect-and-win button of the menu: the piece, the present stage's bar and reward, and the multiplier's tag.
/// After a win it plays the gain into the bar; each stage that fills pays its reward and moves the stage on, and
/// nothing else does.
class CollectAndWinUIController : public InGameEventUIController {
public:
    void Describe(Fields& fields) override;

    void SetEventButtonState(bool isActive) override;
    void InitializeEventButton() override {}
    void ShowPanel() override;
    Ref<CollectAndWinPanel> CollectAndWinPanel();
    bool IsButtonVisible() const;

    void SetUIObjects();
    void SetImages();
    void SetProgressBarCurrentValue();
    void SetScoreText(bool calculateWithCachedScore);
    void SetTargetGiftImage();
    /// The progress animation. Input stays off after a full stage, for the caller to switch on when
    /// `isIncreaseAnimationCompleted` is true again.
    Task IncreaseEventScore(bool recursiveCall);
    void ActivateMultiplierGraphics(bool withAnimation);
    void DisableMultiplierGraphics();

    /// For the panel, which copies the button's looks.
    std::string GetScoreText() const;
    float GetFillAmount() const;
    Sprite GetEventUnitSprite() const;
    Sprite GetTargetGiftSprite() const;
    std::string GetTargetGiftAmountText() const;
    /// The name of the amount's text style.
    std::string GetTargetGiftAmountStyle() const;

    /// False while the progress animation runs, its continuations after full stages included.
    bool isIncreaseAnimationCompleted = true;

protected:
    void OnEnable() override;

private:
    Ref<CollectAndWin> Event() const;
    void SetCollectedUnitCount();
    void UpdateProgressBar(float completeRatio);
    Task ShowCollectedUnitCount();
    Task MoveMultiplierToAnimatedIcon();
    Task MoveAnimatedIconToEventUnitImage();
    Task TargetGiftShowAnimation();
    std::vector<Vec2> GetCurvedPathForIconAnimation(const Ref<Node>& target) const;
    void ResetTargetGiftImage();
    Ref<Node> ActiveEventUnitTransform() const;
    void SetTargetGiftButtonState(bool isInteractable);

    Ref<Image> eventUnitImage;
    Ref<Image> targetGiftImage;
    Ref<CustomButton> targetGiftButton;
    Ref<Text> scoreText;
    Ref<Text> targetGiftAmountText;
    Ref<CustomSlider> progressBarSlider;
    /// Text styles of a counted amount and of a duration.
    std::string countBasedStyle = "counter";
    std::string timeBasedStyle = "gold";
    Ref<Node> multiplierTagImage;
    Ref<Image> multiplierTimerTextBackgroundImage;
    Ref<Node> animatedIconTransform;
    Ref<Text> animatedIconsCountText;
    /// The multiplier's remaining time, under its badge.

    /// What the last win added, doubled while the multiplier runs.
    int collectedUnitCount = 0;
};

} // namespace CollectAndWinEvent

} // namespace InGameEvents
