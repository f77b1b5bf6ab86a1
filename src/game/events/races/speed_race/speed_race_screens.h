#pragma once

#include "engine/core/math.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/races/speed_race/speed_race.h"

class Animator;
class CustomButton;
class GiftArea;
class Image;
class Text;
class UserAvatarImage;

namespace InGameEvents {

class RacerRow;

namespace SpeedRaceEvent {

/// One lane of the race page: the racer's boat with its level count, the name bar, the place badge and, once the
/// racer has taken a rewarded place, the bar with that place's chest.
class RacerField : public Component {
public:
    void Describe(Fields& fields) override;

    void SetRacer(std::shared_ptr<Racer> shown, const SpeedRace& race);
    const std::shared_ptr<Racer>& GetRacer() const { return racer; }
    void SetRacerScore(int score);
    /// Shows the place badge of the first three, in its place's colours; a tap on it tells what the place wins.
    void CheckRacerRank(const SpeedRace& race);
    /// The boat speeds up while it sails to the world X and rocks slowly once it stops. It shows the chest of a
    /// rewarded place as soon as it passes the place badge.
    void MoveBoat(float x, float duration, const Ref<SpeedRace>& race);
    /// In the world.
    void SetBoatX(float x);
    /// "Fast" or "Slow".
    void PlayBoatAnimation(std::string_view trigger);
    /// With the animation, the bar slides in from the right with a pop at the place badge.
    void DisplayRewardBar(bool display, const SpeedRace& race, bool withAnimation = false);
    /// With the animation, the bar slides in from the left, as a bot that wakes sets off.
    void DisplayUsernameBar(bool display, bool withAnimation = false);
    bool IsRewardBarDisplaying() const { return isRewardBarDisplaying; }
    bool IsUsernameBarDisplaying() const { return isUsernameBarDisplaying; }
    /// Scales the name bar, the reward bar and the boat, for a screen narrower than the page was laid out for.
    void OptimizeResolution(float scale);

private:
    bool IsReadyToDisplayRewardBar(const SpeedRace& race) const;
    void ShowPlaceRewards(const SpeedRace& race);

    std::shared_ptr<Racer> racer;
    Ref<Node> boat;
    Ref<Animator> boatAnimator;
    Ref<Node> usernameBar;
    Ref<UserAvatarImage> userAvatar;
    Ref<Text> usernameText;
    Ref<Node> golden;
    Ref<Node> scoreBubble;
    Ref<Text> scoreText;
    Ref<Image> rankBadge;
    Ref<Text> rankText;
    Ref<CustomButton> rankButton;
    Ref<Node> rewardBar;
    Ref<Image> rewardRankBadge;
    Ref<Text> rewardRankText;
    Ref<GiftArea> rewardGift;
    /// The place last written to each badge, 0-based.
    std::optional<int> cachedRank;
    std::optional<int> cachedRewardRank;
    bool isRewardBarDisplaying = false;
    bool isUsernameBarDisplaying = false;
};

} // namespace SpeedRaceEvent

/// Stands before and between races: explains the race, tells how the last ended and starts the next with Start, once
/// the player has a name and the server's clock answers. Entering grants the stage's life and opens the race page.
class SpeedRacePanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void ClosePanel();
    void TryToEnterRace(std::string raceActivationSource);
    void SetUI();
    void SetLoadingImageState(bool isActive);

protected:
    void Awake() override { FindEvent<SpeedRace>(); }

private:
    SpeedRace& Race() const { return *inGameEvent.As<SpeedRace>(); }
    void OnActionButtonClicked();
    Task EnterRace(std::string raceActivationSource, bool afterName);
    TaskOf<bool> CheckConnection();
    void Enter(const std::string& raceActivationSource);

    Ref<Node> readyToStartField;
    Ref<Node> eventEndField;
    Ref<Text> description;
    Ref<Text> actionButtonText;
    Ref<Node> loadingImage;
    Ref<Node> lifeIcon;
};

/// The race as a sea of five lanes: each boat sails from the start line to the finish line as its racer finishes
/// levels. It plays the player's last win when it opens, moves the bots while open, and runs the claim.
class SpeedRaceFullScreenPanel : public InGameEventFullScreenPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override;
    void ResetPanel() override;
    /// A page that closes for its claim fades out under the chest, rather than vanishing at once.
    void SetState(bool active) override;

    void SetUI();
    /// The world X of a boat after so many levels; -1 is a sleeping racer's, which waits out of sight.
    float GetPositionX(int completedLevels) const;
    void FocusOnRewards();

protected:
    void Awake() override { FindEvent<SpeedRace>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    SpeedRace& Race() const { return *inGameEvent.As<SpeedRace>(); }
    bool CanSpeedRacePanelBeShownOnClose() const;
    void ShowSpeedRacePanelOnClose();
    void SetRacers();
    void SetChestGraphics();
    void OnRacerScoreUpdated(const std::shared_ptr<SpeedRace::Racer>& racer);
    Ref<SpeedRaceEvent::RacerField> GetRacerField(const std::shared_ptr<SpeedRace::Racer>& racer) const;
    Task StartRocking(Ref<SpeedRaceEvent::RacerField> field);
    Task PlayPlayersMove();
    Task Focus();
    void TryToCollectRaceRewards();
    Task CollectRaceRewards();
    void ResetValues();
    void OptimizeResolution();

    Ref<CustomButton> infoButton;
    std::vector<Ref<SpeedRaceEvent::RacerField>> racerFields;
    Ref<Text> stageText;
    Ref<Text> descriptionText;
    Ref<Text> finishRankText;
    Ref<Text> actionButtonText;
    Ref<Node> raceArea;
    Ref<Node> rewardsBackground;
    std::vector<Ref<GiftArea>> rewardChests;
    Ref<CustomButton> tapToClaim;
    /// The lines between which the boats sail: on the start at no level, across the finish at the goal.
    Ref<Node> raceStartPosition;
    Ref<Node> raceFinishPosition;

    int initialScoreForCurrentPlayer = 0;
    bool didPlayerLoseTheCurrentRace = false;
    bool isCollectingReward = false;
    bool isRacersInitialized = false;
    bool isPanelResolutionOptimized = false;
    Vec2 raceAreaPosition;
    Vec2 rewardsPosition;
};

/// The speed race under the level's details: the invitation to join, the racers in their order with the finish line
/// after those who reached it, or the claim of a won place and the rejoin after a lost race.
class SpeedRaceBar : public InGameEventPanel {
public:
    struct SpeedRaceBarStyle {
        void Describe(Fields& fields);

        SpeedRaceState raceState = SpeedRaceState::ReadyToStart;
        std::vector<Ref<Node>> objectsToActivate;
    };

    void Describe(Fields& fields) override;

    void CheckInfoFields();
    void SetRacerItemUIs();
    /// Slides in or out, whatever the game's time scale.
    void Move(bool display);
    void TryToEnterRace();
    void DoRequiredFinishedAction();

protected:
    void Awake() override { FindEvent<SpeedRace>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Empty when the bar stands without its race: then it shows nothing of one.
    Ref<SpeedRace> Race() const { return inGameEvent.As<SpeedRace>(); }
    void ResetStyles();
    void SetBarStyleForFinishedRace(const SpeedRace& race, bool didPlayerWin);
    void ActivateObjectsAccordingly(const SpeedRace& race);

    std::vector<SpeedRaceBarStyle> speedRaceBarStyles;
    Ref<GiftArea> chestUI;
    Ref<Node> lostImage;
    Ref<Text> infoFieldDescription;
    Ref<Text> actionButtonText;
    std::vector<Ref<RacerRow>> racerItemUIs;
    Ref<Node> finishLine;
    bool userFailed = false;
    float height = 300;
};

/// Beside the speed race's event button: the player's place, and a propeller that spins now and then.
class SpeedRaceEventButton : public Component {
public:
    void Describe(Fields& fields) override;

    void SetRank(int rank);
    void SetRankTextState(bool isActive);
    /// Opens the race once the server's clock is known; an event still to be introduced opens anyway.
    void TryToOpenSpeedRacePanel();

protected:
    void Start() override;

private:
    void PlayFrameAnimation();
    void Spin(float delay);

    Ref<Text> rankText;
    Ref<Node> rankBadge;
    Ref<Node> propeller;
};

/// Ties the speed race to its button, its entry panel and its race page, and says after a level how the race went.
class SpeedRaceUIController : public InGameEventUIController {
public:
    void Describe(Fields& fields) override;

    void InitializeEventButton() override;
    Task SetEventButtonProgression(bool withAnimation) override;
    void ShowPanel() override;
    void ShowFullScreenPanel() override;
    /// After a level: "hurry up" three levels short of the goal, else whether the player passed or was passed.
    std::string GetButtonMessage() const override;
    void UpdateCachedScores();
    void ResetCachedScores() const;

    Ref<SpeedRace> GetSpeedRace() const { return inGameEvent.As<SpeedRace>(); }
    Ref<InGameEvents::SpeedRacePanel> SpeedRacePanel();
    Ref<InGameEvents::SpeedRaceFullScreenPanel> SpeedRaceFullScreenPanel();
    void SetRankOnEventButton();
    /// The place on the button follows the order, except while a won level's move is still to be shown.
    void UpdateRank();
    /// With the server's clock known; else the warning, and a request for the time.
    bool ReadyToStart();

    Color activeTextColor = Color::White();
    Color passiveTextColor = Color::White();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SpeedRaceEventButton> RaceButton() const;

    mutable std::optional<int> cachedPlayerScore;
};

} // namespace InGameEvents
