#pragma once

#include "engine/core/ref.h"
#include "engine/core/task.h"

/// What the menu's leaderboard tab knows of the event that lives in it, which has no button of its own: its page
/// stands in the tab, and its news reach the player through the dot of the tab's button. Find the event with
/// `Events::FindWith<ILeaderboardTabEvent>()` (`events.h`).
namespace InGameEvents::Interfaces {

/// The event's page in the tab.
class ILeaderboardTabPanel {
public:
    virtual ~ILeaderboardTabPanel() = default;

    /// Fills the page with the running event.
    virtual Task Initialize() = 0;
    /// The page of an event whose first run has not begun.
    virtual void InitializeAsComingSoon() = 0;
    /// Shows or hides what the page holds, as while the tab loads.
    virtual void SetContentsState(bool state) = 0;
};

/// The event's controller in the menu, which makes the page.
class ILeaderboardTabController {
public:
    virtual ~ILeaderboardTabController() = default;

    /// The page is made and shown in the tab.
    virtual bool PanelAlreadyCreated() const = 0;
    /// The leaderboard tab is open, and shows the page.
    virtual bool IsPanelVisible() const = 0;
    /// Made on first use under its place in the tab.
    virtual Ref<ILeaderboardTabPanel> LeaderboardTabPanel() = 0;
};

class ILeaderboardTabEvent {
public:
    virtual ~ILeaderboardTabEvent() = default;

    /// The run is over and has a gift for the player.
    virtual bool IsReadyToClaimRaceRewards() const = 0;
    /// The tab's dot has news to show.
    virtual bool IsReadyToNotifyUser() const = 0;
    /// Empty outside the menu.
    virtual Ref<ILeaderboardTabController> LeaderboardTabController() const = 0;
};

} // namespace InGameEvents::Interfaces
