#pragma once

#include "game/events/framework/ui/stage_track_ui_controller.h"
#include "game/events/offer_path_team/team_journey/team_journey_models.h"

class ScrollView;
class Text;

namespace InGameEvents {

class TeamJourney;

namespace TeamJourneyEvent {

class RacerItemUI;
class TeamProgressField;

/// Starts the run, explains it, or sends a player without a team to the team tab.
class TeamJourneyPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    bool CanDisableOnClose() const override { return false; }
    void OnActionButtonClick();

protected:
    void Awake() override { FindEvent<TeamJourney>(); }

private:
    TeamJourney& Journey() const;

    Ref<Text> actionButtonText;
    Ref<MenuController> menuController;
};

NAMED_ENUM(PanelState, None, Waiting, Success, Error);

/// The page: the team's progress and chests, and the members' rows by contribution. It agrees with the server each
/// time that it opens.
class TeamJourneyFullScreenPanel : public InGameEventFullScreenPanel {
public:
    using UserScore = ZubZorphAPI::Models::TeamJourney::UserScore;

    /// The screen objects shown in one state.
    struct Field {
        void Describe(Fields& fields);

        PanelState panelState = PanelState::None;
        std::vector<Ref<Node>> gameObjects;
    };

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override { return false; }
    void ResetPanel() override {}

    bool IsActiveInHierarchy() const override { return node && node->IsActiveInHierarchy(); }
    PanelState State() const { return panelState; }
    Task TryToSyncData();
    void Retry() { TryToSyncData(); }
    void RefreshUserScores();
    void InitializeTeamProgress();
    void OnScroll();
    void AlignCurrentRacerItemUI();
    Task SnapToCurrentRacerItemUI();
    void OnClosePanel();
    const std::vector<Ref<RacerItemUI>>& Rows() const { return racerItemUIs; }

protected:
    void Awake() override { FindEvent<TeamJourney>(); }

private:
    TeamJourney& Journey() const;
    void ShowUserScores(const std::optional<ZubZorphAPI::Models::TeamJourney::GetTeamScoreResult>& teamScoreResult);
    void SetPanelState(PanelState targetState);
    void CheckFields();
    void SetActiveBottomBar(bool isActive);
    Task AddRacerItemUIs(std::vector<UserScore> userScores);
    void SetRacerItemUIs(const std::vector<UserScore>& userScores);
    void ReturnRewardIcons();
    void ResetCurrentRowPosition();

    PanelState panelState = PanelState::None;
    Ref<CustomButton> infoButton;
    Ref<CustomButton> retryButton;
    Ref<Node> loadingImage;
    std::vector<Field> fields;
    Ref<TeamProgressField> teamProgressField;
    Ref<ScrollView> racersScrollRect;
    Ref<Node> racersParentTransform;
    Ref<Node> topRacerItemUI;
    Ref<Node> bottomRacerItemUI;
    Ref<Node> warningMessageContainer;
    std::vector<Ref<RacerItemUI>> racerItemUIs;
    Ref<RacerItemUI> currentRacerItemUI;
    Ref<Node> bottomBar;
    Ref<Text> bottomBarActionButton;
    Ref<CustomButton> bottomBarButton;
    /// Counts the row builds, so that an older one that waits for a frame gives way.
    int rowBuild = 0;
};

} // namespace TeamJourneyEvent

class TeamJourneyUIController : public StageTrackUIController {
public:
    void Describe(Fields& fields) override;

    /// Both are made on first use.
    Ref<TeamJourneyEvent::TeamJourneyPanel> TeamJourneyPanel();
    Ref<TeamJourneyEvent::TeamJourneyFullScreenPanel> TeamJourneyFullScreenPanel();

    void OnEventStateChanged(InGameEventState state) override;
    void ShowPanel() override;
    /// After a score that came without a level: the open page and the button follow it.
    void RefreshShownProgress();

protected:
    void OnEnable() override;
    int ClaimableGiftCount() const override;

private:
    TeamJourney& Journey() const;
};

} // namespace InGameEvents
