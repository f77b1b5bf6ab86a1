#pragma once

#include "game/event_face/leaderboard_tab_event.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/races/weekly_contest/weekly_contest.h"
#include "game/ui/notifications/notification_center.h"

namespace InGameEvents {

class WeeklyContestPanel;

/// The weekly contest in the menu. It has no event button: its panel lives in the leaderboard tab, and its news
/// reach the player through the dot of that tab's button and short bubbles above it.
class WeeklyContestUIController : public InGameEventUIController,
                                  public Badges::INotificationSender,
                                  public Interfaces::ILeaderboardTabController {
public:
    void Describe(Fields& fields) override;

    Ref<InGameEvents::WeeklyContest> WeeklyContest() const { return inGameEvent.As<InGameEvents::WeeklyContest>(); }
    /// Made on first use under its place in the leaderboard tab.
    Ref<InGameEvents::WeeklyContestPanel> WeeklyContestPanel();
    Ref<Panel> WeeklyContestInfoPanel();
    bool PanelAlreadyCreated() const override;
    /// The leaderboard tab is open, and shows the panel.
    bool IsPanelVisible() const override;
    Ref<Interfaces::ILeaderboardTabPanel> LeaderboardTabPanel() override;
    /// Redraws the standings when they are in sight; always tells the tab's button.
    void SetUIObjects(bool waitForAlignment);
    void ShowInfoPanel();
    void InitializeEventButton() override {}
    void SetEventButtonState(bool) override {}
    void SetNotificationObjectState(bool, int = 0) override {}
    Ref<Node> GetEventButtonOrigin() const override;
    std::string GetButtonMessage() const override;
    bool TryToDisplayButtonMessage() override;
    void PushNotification();
    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }

    /// The place inside the leaderboard tab that holds the panel; the tab sets it as it wakes.
    Ref<Node> weeklyContestPanelParent;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task ShowButtonMessage(std::string message);

    Prefab weeklyContestPanelPrefab;
    Prefab weeklyContestInfoPanelPrefab;
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::WeeklyContest;
    Ref<InGameEvents::WeeklyContestPanel> weeklyContestPanel;
    Ref<Panel> weeklyContestInfoPanel;
};

} // namespace InGameEvents
