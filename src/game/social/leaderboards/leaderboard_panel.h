#pragma once

#include "engine/core/cancellation.h"
#include "game/menu/menu_tab_type.h"
#include "game/menu/widgets/top_bar.h"
#include "game/social/leaderboards/leaderboard_controller.h"

class CanvasGroup;
class CustomButton;
class MenuUIController;
class Text;

namespace InGameEvents {
class InGameEvent;
}

namespace Social::Leaderboards {

class LeaderboardArea;
class LeaderboardTopBar;

/// The three tabs of the leaderboard page: players, teams and the weekly contest, in the order of their types.
class LeaderboardTabTopBar : public Menu::UI::TopBar {
public:
    void Describe(Fields& fields) override;

    /// Bound to the tab buttons: remembers the type and tells the page.
    void SelectLeaderboard(LeaderboardType type);
    /// Raises nothing.
    void SetSelectedTabIndex(int index) override;
    void SetTopArea(int index);
    void UpdateSelectedTabIndex();
    void LogTabClick(LeaderboardType type);
    void ResetTopBar();
    void SetInteractable(bool isInteractable);

    LeaderboardType selectedLeaderboardType = LeaderboardType::WeeklyContest;
    Ref<LeaderboardTopBar> leaderboardTopBar;

private:
    Ref<Node> leaderboardTopArea;
    Ref<Node> weeklyContestTopArea;
    Ref<Node> weeklyContestButtonTile;
    Ref<CanvasGroup> topBarButtonCanvasGroup;
};

/// The switch between the whole world and the player's country.
class LeaderboardTopBar : public Component {
public:
    void Describe(Fields& fields) override;

    void SelectSection(LeaderboardSectionType section);
    void CheckButtons();
    void Reset();

    LeaderboardSectionType selectedSectionType = LeaderboardSectionType::Global;

private:
    std::vector<Ref<CustomButton>> sectionButtons;
    Ref<LeaderboardTabTopBar> leaderboardTabTopBar;
};

/// The leaderboard tab of the menu: locked below its level, then a spinner while a ranking loads, the list or the
/// weekly contest, and a retry when the connection fails. Entering the tab always opens on the weekly contest.
class LeaderboardPanel : public Component {
public:
    void Describe(Fields& fields) override;

    Task Initialize(LeaderboardType type, LeaderboardSectionType section);
    void ResetPanel();
    void DisplayInnerArea(LeaderboardType type);
    Task SetLoadingImageState(bool isActive, bool badConnectionField);
    void SetBadConnectionFieldState(bool state);
    void TriggerCancellationToken() { cancellationTokenSource.Cancel(); }
    void OnTabIndexChanged(int index);
    void OnMenuTabChanged(MenuTabType tab);
    Ref<Node> WeeklyContestInnerArea() const { return weeklyContestInnerArea; }

    bool IsTabActive = false;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CancellationToken NewToken();
    /// The event that lives in the tab; empty when none runs.
    Ref<InGameEvents::InGameEvent> Contest();

    Ref<LeaderboardTabTopBar> leaderboardTabTopBar;
    Ref<LeaderboardArea> leaderboardArea;
    Ref<Node> loadingIcon;
    Ref<Text> leaderBoardNotAvailableText;
    Ref<CustomButton> retryButton;
    Ref<MenuUIController> menuUIController;
    Ref<Text> weeklyContestComingSoonText;
    Ref<Node> warningArea;
    Ref<Text> warningAreaText;
    Ref<Node> leaderboardInnerArea;
    Ref<Node> weeklyContestInnerArea;
    Ref<InGameEvents::InGameEvent> weeklyContest;
    CancellationSource cancellationTokenSource;
    /// Counts the loads, so that a display still pending from an earlier one gives way to the newest.
    int loadCount = 0;
};

} // namespace Social::Leaderboards
