#pragma once

#include "game/events/framework/ui/in_game_event_panel.h"

class CustomButton;
class CustomSlider;
class Image;
class ScrollView;
class Text;

namespace InGameEvents {

class CollectAndWin;
struct EventStageInfo;

namespace CollectAndWinEvent {

class CollectAndWinUIController;

/// How the panel dresses itself for one kind of piece.
struct CollectAndWinPanelStyle {
    void Describe(Fields& fields);

    /// The `unitID` of the piece.
    std::string gameUnit;
    Sprite headerSprite;
    /// The picture over the header, when the unit has one of its own; else the event's emblem stays.
    Sprite headerEmblem;
    std::string headerTitleText;
    Sprite backgroundSprite;
    /// Its "*" becomes what the present stage requires.
    std::string descriptionText;
    Sprite mainPopUpFrame;
    /// Shown only with this style.
    Ref<Node> rewardsAndPrizes;
};

/// Where the bar and the timer go in one of the two views.
struct CollectAndWinPanelType {
    void Describe(Fields& fields);

    bool isScrollSectionActive = false;
    Vec2 progressBarPosition;
    Vec2 timerPosition;
};

/// One stage's number and its link to the next.
class CollectAndWinLine : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(bool isPassed, int stepIndex, bool isLineActive);
    void SetStepText(int step);
    void SetStepCircleColor(bool isPassed);
    void SetLineState(bool isActive);

private:
    Ref<Image> stepCircleImage;
    Sprite lockedStepCirclePurple;
    Sprite passedStepCircleGreen;
    Ref<Text> stepText;
    Ref<Node> line;
};

/// One stage of the list: passed with a tick, the reached one with its reward, later ones locked.
class GiftContainer : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(int stepInd, int reachedIndex, const EventStageInfo& info, bool isLastStep,
                    const std::string& collectMoreLeanKey, const std::string& multiplierLeanKey, Ref<Node> listArea);
    void SetTargetGiftImage();
    void SetStepPassedState(bool isItReachedStep);
    Ref<Node> GetStepCircleTransform() const;
    void GetGiftDescriptionText(const std::string& collectMoreLeanKey, const std::string& multiplierLeanKey);
    bool IsCenterPointVisible() const;
    void SetInfoButtonState();

    bool isStepPassed = false;
    int stepIndex = 0;
    /// The last description shown.
    std::string descriptionText;

private:
    Ref<CollectAndWinLine> line;
    Ref<Node> tickImage;
    Ref<Node> lockImage;
    Ref<Image> targetGiftImage;
    Ref<Text> targetGiftAmountText;
    Ref<CustomButton> infoButton;
    std::string countBasedStyle = "counter";
    std::string timeBasedStyle = "gold";

    std::shared_ptr<const EventStageInfo> currentStageInfo;
    Ref<Node> collectAndWinPanelRectTransform;
    bool giftInteractable = false;
};

/// How the list dresses itself for one kind of piece.
struct ScrollableSectionStyle {
    void Describe(Fields& fields);

    std::string collectAndWinGameUnit;
    Sprite backgroundTile;
    Sprite backgroundTileFrame;
    std::string collectMoreLeanKey;
    std::string multiplierLeanKey;
};

/// The list of all stages, the last at the top. It is built once, at its first showing.
class ScrollableSection : public Component {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isActive);
    void SetBackgroundParticleForReachedIndex();
    void TakeBackgroundParticleFromPoolObject();
    void CheckGiftContainersInfoButtonStates();

private:
    void Initialize();
    void SetScrollableSectionStyle();

    std::vector<ScrollableSectionStyle> scrollableSectionStyles;
    Ref<Image> backgroundTile;
    Ref<Image> backgroundTileFrame;
    Ref<Node> layoutTransform;
    Ref<Node> reachedStepBackgroundParticle;
    Ref<ScrollView> scrollRect;

    Ref<CollectAndWin> collectAndWin;
    std::vector<Ref<GiftContainer>> giftContainers;
    int currentCollectAndWinStage = 0;
    std::string collectMoreLeanKey;
    std::string multiplierLeanKey;
};

/// The event's pop-up: what to collect and the present stage, or, once anything is collected, the list of stages.
/// Its looks are filled once, at the first opening.
class CollectAndWinPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

    void InfoButtonOnClick();
    void CheckDefaultPanelState();
    void CheckScrollablePanelState();
    void SetHeaderAndBackgroundImage();
    void SyncUIsAccordingToEventType();
    void SetUIStatesAccordingToPanelType(bool isScrollPanel);
    void SetEventUnitImage();
    void SetTargetGiftImage();
    void ActivateMultiplierGraphics();
    void DeactivateMultiplierGraphics();
    bool isScrollableSectionActive() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<CollectAndWin> Event() const;
    Ref<CollectAndWinUIController> Controller() const;
    bool IsRunning() const;
    /// Once the time has run out, the information view says that the event is over and offers no play.
    void ShowEventState();

    std::vector<CollectAndWinPanelStyle> collectAndWinPanelStyles;
    std::vector<CollectAndWinPanelType> collectAndWinPanelTypes;
    Ref<Image> headerImage;
    Ref<Image> headerEmblemImage;
    Ref<Text> headerTitleText;
    Ref<Image> eventUnitImage;
    Ref<Image> targetGiftImage;
    Ref<Text> descriptionText;
    Ref<Text> scoreText;
    Ref<Text> targetGiftAmountText;
    Ref<CustomSlider> progressBarSlider;
    Ref<Node> progressBarObject;
    Ref<ScrollableSection> scrollableSection;
    Ref<Node> multiplierTagImage;
    Ref<Image> multiplierTimerTextBackgroundImage;
    Ref<Image> backgroundImage;
    Ref<Image> mainPopUpFrameImage;
    Ref<Node> rewardsAndPrizesParent;
    Ref<Node> timerObjectRectTransform;
    Ref<CustomButton> chestButtonForTargetUnitImage;
    Ref<CustomButton> infoButton;

    Ref<MenuController> menuController;
    bool isInitialized = false;
    /// What the description says while the event runs.
    std::string runningDescription;
    /// The information view was opened from the list, to which the close button returns.
    bool infoButtonClicked = false;
};

} // namespace CollectAndWinEvent

} // namespace InGameEvents
