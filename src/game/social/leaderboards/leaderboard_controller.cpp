/*
 * Fetches one ranking at a time and lets callers step through it. A fetch empties the stored rows,
 * awaits the leaderboard service, then fills the rows and the own entry from a successful answer.
 * The lookups by index and by neighbour read those same rows, so they find nothing while a fetch
 * is pending or after one has failed.
 */
#include "game/social/leaderboards/leaderboard_controller.h"

#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/leaderboard_service.h"

namespace Social::Leaderboards {

using namespace ZubZorphAPI::Models;
using ResultType = ZubZorphAPI::LeaderboardService::ResultType;

LeaderboardController* LeaderboardController::Instance() {
    static LeaderboardController instance;
    return &instance;
}

bool LeaderboardController::IsUnlocked() {
    return UserDataController::Instance()->lastSubmittedLevel >= LEADERBOARD_MIN_REQUIRED_LEVEL;
}

bool LeaderboardController::IsLeaderboardTabSeen() {
    return QZPlayerPrefs::GetBool(PlayerprefKeys::isLeaderboardTabSeen);
}

// Every type other than Teams, WeeklyContest included, takes the players' path at the end.
TaskOf<ZubZorphResultCommon> LeaderboardController::GetLeaderboardItems(LeaderboardType type,
                                                                        LeaderboardSectionType section,
                                                                        CancellationToken cancellation) {
    items.clear();
    CurrentItem.reset();
    const bool local = section == LeaderboardSectionType::Local;
    if (type == LeaderboardType::Teams) {
        const auto answer = co_await ZubZorphServices::LeaderboardService().GetLeaderboardItems(
            local ? ResultType::LocalTeams : ResultType::GlobalTeams);
        // Checked before the answer is stored, so a cancelled fetch throws and adds no rows to a
        // list that a later fetch may be filling.
        cancellation.ThrowIfCancelled();
        // The cast gives null for a missing answer as well as for one of another type, so both
        // leave the list empty.
        const auto* result = dynamic_cast<const GetTopTeamsResult*>(answer.get());
        if (result && result->Success()) {
            for (const LeaderboardTeamItem& row : result->teamLeaderBoard) {
                items.push_back(std::make_shared<LeaderboardTeamItem>(row));
            }
            // The own team's entry is kept only if its sort is set; the players' path has no such
            // condition.
            if (result->teamStatus && result->teamStatus->sort) {
                CurrentItem = std::make_shared<LeaderboardTeamItem>(*result->teamStatus);
            }
        }
        co_return answer ? *answer : ZubZorphResultCommon{};
    }
    const auto answer = co_await ZubZorphServices::LeaderboardService().GetLeaderboardItems(
        local ? ResultType::LocalPlayers : ResultType::GlobalPlayers);
    cancellation.ThrowIfCancelled();
    const auto* result = dynamic_cast<const GetTopPlayersResult*>(answer.get());
    if (result && result->Success()) {
        for (const LeaderboardUserItem& row : result->userLeaderBoard) {
            items.push_back(std::make_shared<LeaderboardUserItem>(row));
        }
        if (result->userStatus) {
            CurrentItem = std::make_shared<LeaderboardUserItem>(*result->userStatus);
        }
    }
    co_return answer ? *answer : ZubZorphResultCommon{};
}

std::shared_ptr<LeaderboardItem> LeaderboardController::GetItem(int index) const {
    return index >= 0 && index < ItemCount() ? items[index] : nullptr;
}

// Compares pointers, not contents. CurrentItem is a separate object even when the same player or
// team is among the rows, so it gives -1 here.
int LeaderboardController::IndexOf(const std::shared_ptr<LeaderboardItem>& item) const {
    for (int index = 0; index < ItemCount(); ++index) {
        if (items[index] == item) {
            return index;
        }
    }
    return -1;
}

std::shared_ptr<LeaderboardItem>
LeaderboardController::GetNextItem(const std::shared_ptr<LeaderboardItem>& current) const {
    if (items.empty()) {
        return nullptr;
    }
    // An unknown item is sent to ItemCount(), which GetItem answers with null; -1 + 1 would
    // wrongly give the first row. With three rows, index 1 leads to 2, and index 2 to 3, which is
    // null.
    return current ? GetItem(IndexOf(current) < 0 ? ItemCount() : IndexOf(current) + 1) : items.front();
}

std::shared_ptr<LeaderboardItem>
LeaderboardController::GetPreviousItem(const std::shared_ptr<LeaderboardItem>& current) const {
    if (items.empty()) {
        return nullptr;
    }
    // Both the first row (0 - 1) and an unknown item (-1 - 1) give a negative index, so GetItem
    // returns null.
    return current ? GetItem(IndexOf(current) - 1) : items.back();
}

void LeaderboardController::ResetLeaderboardPanel() {
    ZubZorphServices::LeaderboardService().ResetCachedResults();
    items.clear();
}

} // namespace Social::Leaderboards
