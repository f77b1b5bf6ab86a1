#pragma once

#include "engine/core/cancellation.h"
#include "engine/core/task.h"
#include "game/server/transport/models/leaderboard_models.h"

#include <memory>
#include <vector>

namespace Social::Leaderboards {

NAMED_ENUM(LeaderboardType, Players, Teams, WeeklyContest);
NAMED_ENUM(LeaderboardSectionType, Global, Local);

/// One ranking at a time, fetched through the leaderboard service: its rows in rank order, and the player's own row
/// or the own team's.
class LeaderboardController {
public:
    static constexpr int LEADERBOARD_MIN_REQUIRED_LEVEL = 54;

    static LeaderboardController* Instance();

    TaskOf<ZubZorphAPI::Models::ZubZorphResultCommon>
    GetLeaderboardItems(LeaderboardType type, LeaderboardSectionType section, CancellationToken cancellation);
    /// Null outside the rows.
    std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem> GetItem(int index) const;
    int ItemCount() const { return static_cast<int>(items.size()); }
    /// The first row after none; null after the last.
    std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>
    GetNextItem(const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& current) const;
    /// The last row before none; null before the first.
    std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>
    GetPreviousItem(const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& current) const;
    void ClearItems() { items.clear(); }
    /// After a switch of account: the service's kept rankings go too.
    void ResetLeaderboardPanel();

    static bool IsUnlocked();
    static bool IsLeaderboardTabSeen();

    std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem> CurrentItem;

private:
    int IndexOf(const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& item) const;

    std::vector<std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>> items;
};

} // namespace Social::Leaderboards

using Social::Leaderboards::LeaderboardController;
