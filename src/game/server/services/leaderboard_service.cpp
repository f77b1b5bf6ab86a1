/*
 * Serves four ranked lists from a kept answer or a fresh one, and corrects the player's own row or
 * team in them with what the device knows. A request passes the cache check, is fetched into one
 * of four slots if needed, and then goes through the own-row step, which also runs on a kept list.
 * The lists are shared objects edited in place, so holders of an earlier result see later edits.
 * When the own team changes, the kept team lists are patched without a new request.
 */
#include "game/server/services/leaderboard_service.h"

#include "game/foundation/progress/user_data_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/api_constants.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_api.h"

namespace ZubZorphAPI {

namespace {

using ResultType = LeaderboardService::ResultType;

// Lies beyond the 100 team rows, so a team added without a rank from the server counts as unplaced
// until PlaceRow finds it a place.
constexpr int UNKNOWN_RANK = 10000;

double ScoreOf(const LeaderboardUserItem& row) {
    return row.userScore;
}

double ScoreOf(const LeaderboardTeamItem& row) {
    return row.score;
}

template <class Row>
auto FindRow(std::vector<Row>& rows, const std::string& id) {
    return std::ranges::find(rows, id, &Row::ID);
}

template <class Row>
void SortByRank(std::vector<Row>& rows) {
    std::ranges::stable_sort(rows, {}, &Row::Rank);
}

/// Moves a row of the list up to the place that its score earns, and returns it with its new rank.
template <class Row>
Row PlaceRow(std::vector<Row>& rows, const std::string& id, int size) {
    // The row must be in the list, and the others in order of falling score. With scores 50, 40,
    // 30 and an own row at index 3 that now has 45, the first lower score is at index 1: 40 and 30
    // go from ranks 2 and 3 to 3 and 4, and the own row gets rank 2.
    const int oldPosition = static_cast<int>(FindRow(rows, id) - rows.begin());
    // A copy, because the sort below moves rows about; a new rank is therefore written to both the
    // copy and the row.
    Row own = rows[oldPosition];
    const auto lower = std::ranges::find_if(rows, [&](const Row& row) { return ScoreOf(row) < ScoreOf(own); });
    int target = static_cast<int>(lower - rows.begin());
    if (lower == rows.end()) {
        // Nobody scores lower and the row lies past the list's size, so these rows cannot tell its
        // place. A team appended to 100 others keeps UNKNOWN_RANK, while one appended to 40 gets
        // rank 41.
        if (oldPosition >= size) {
            return own;
        }
        target = oldPosition;
        own.sort = rows[oldPosition].sort = oldPosition + 1;
    }
    // Among equal scores only a higher bonus passes.
    for (int position = target - 1; position >= 0 && ScoreOf(rows[position]) == ScoreOf(own); --position) {
        // With equal scores and bonuses 9, 5 and 2 above, an own bonus of 7 passes 2 and 5 and
        // stops at 9.
        if (rows[position].bonusScore < own.bonusScore) {
            target = position;
        } else if (rows[position].ID() != id) {
            break;
        }
    }
    if (target >= oldPosition) {
        return own;
    }

    for (Row& passed : std::span(rows).subspan(target, oldPosition - target)) {
        if (passed.Rank() != 0) {
            passed.sort = passed.Rank() + 1;
        }
    }
    own.sort = rows[oldPosition].sort = target + 1;
    SortByRank(rows);
    // An appended own row had made the list one too long; now that it has moved up, the last row
    // gives way.
    if (std::ssize(rows) > size) {
        rows.pop_back();
    }
    return own;
}

// The slot is written once the answer is in, so the older list stays available meanwhile. A failed
// answer replaces it too, and GetLeaderboardItems then asks again because it checks for success.
template <class Result>
TaskOf<std::shared_ptr<LeaderboardCommonResult>> Fetch(std::shared_ptr<Result>* kept, TaskOf<Result> request) {
    *kept = std::make_shared<Result>(co_await std::move(request));
    co_return *kept;
}

} // namespace

LeaderboardService::LeaderboardService() {
    ZubZorphServices::TeamService().OnCurrentTeamInfosChanged.Subscribe(
        this, [this](const auto&) { OnCurrentTeamInfosChanged(); });
}

bool LeaderboardService::TimeForNewRequest(std::optional<DateTime> lastSyncTime) {
    // A list without a stamp counts as fresh; GetLeaderboardItems stamps what it fetches.
    if (!lastSyncTime) {
        return false;
    }
    const auto age = static_cast<float>((ZubZorphServices::TimeService().SystemTime() - *lastSyncTime).TotalSeconds());
    return age > Constants::NEW_LEADERBOARD_REQUEST_DURATION;
}

TaskOf<std::shared_ptr<LeaderboardCommonResult>> LeaderboardService::GetLeaderboardResult(ResultType type) {
    const std::string country = LocalData::CountryCode();
    switch (type) {
    case ResultType::GlobalPlayers:
        co_return co_await Fetch(&cachedGlobalPlayersResult, GetTopPlayersGlobal({{"size", TOP_PLAYERS_SIZE}}));
    case ResultType::LocalPlayers:
        co_return co_await Fetch(&cachedLocalPlayersResult,
                                 GetTopPlayersLocal({{"countryCode", country}, {"size", TOP_PLAYERS_SIZE}}));
    case ResultType::GlobalTeams:
        co_return co_await Fetch(&cachedGlobalTeamsResult, GetTopTeamsGlobal({{"size", TOP_TEAMS_SIZE}}));
    case ResultType::LocalTeams:
        co_return co_await Fetch(&cachedLocalTeamsResult,
                                 GetTopTeamsLocal({{"countryCode", country}, {"size", TOP_TEAMS_SIZE}}));
    }
    co_return nullptr;
}

std::shared_ptr<LeaderboardCommonResult> LeaderboardService::GetCachedLeaderboardResult(ResultType type) const {
    switch (type) {
    case ResultType::GlobalPlayers:
        return cachedGlobalPlayersResult;
    case ResultType::LocalPlayers:
        return cachedLocalPlayersResult;
    case ResultType::GlobalTeams:
        return cachedGlobalTeamsResult;
    case ResultType::LocalTeams:
        return cachedLocalTeamsResult;
    }
    return nullptr;
}

TaskOf<std::shared_ptr<LeaderboardCommonResult>> LeaderboardService::GetLeaderboardItems(ResultType type) {
    ChangeSyncMode(SyncMode::Waiting);
    std::shared_ptr<LeaderboardCommonResult> result = GetCachedLeaderboardResult(type);
    if (!result || !result->Success() || TimeForNewRequest(result->syncTime)) {
        result = co_await GetLeaderboardResult(type);
        if (result) {
            result->SetSyncTime();
        }
    }
    // Done for kept lists too, so levels passed since the fetch show without a new request. A null
    // result matches neither cast and passes through.
    CheckIfStatusExistInLeaderboard(result.get());
    Settle(result && result->Success());
    co_return result;
}

void LeaderboardService::ResetCachedResults() {
    cachedLocalPlayersResult = nullptr;
    cachedGlobalPlayersResult = nullptr;
    cachedGlobalTeamsResult = nullptr;
    cachedLocalTeamsResult = nullptr;
}

void LeaderboardService::CheckIfStatusExistInLeaderboard(LeaderboardCommonResult* result) {
    if (auto* players = dynamic_cast<GetTopPlayersResult*>(result)) {
        CheckIfUserExistInLeaderboard(*players);
    } else if (auto* teams = dynamic_cast<GetTopTeamsResult*>(result)) {
        CheckIfTeamExistInLeaderboard(*teams);
    }
}

void LeaderboardService::CheckIfUserExistInLeaderboard(GetTopPlayersResult& result) {
    if (!result.Success()) {
        return;
    }
    auto& rows = result.userLeaderBoard;
    if (!result.userStatus) {
        result.userStatus.emplace().InitializeCurrentPlayerWithLocalInfo(true);
    }
    if (!result.IsCurrentStatusExistInLeaderboard()) {
        rows.push_back(*result.userStatus);
        SortByRank(rows);
    }

    LeaderboardUserItem& own = *FindRow(rows, result.userStatus->userId);
    // The score is compared with a level, one above the index: index 41 means level 42. At a row
    // score of 42 the bonus decides.
    const int level = UserDataController::Instance()->shownLevelIndex + 1;
    const bool isBehind = own.userScore < level || (own.userScore == level &&
                                                    own.bonusScore < UserDataController::Instance()->BonusLevelScore());
    // A rank past 1000 in a list of at most 1000 rows contradicts the list, such as rank 5000
    // among 300 rows, so the place is worked out again.
    const bool isRankMisleading = std::ssize(rows) <= TOP_PLAYERS_SIZE && own.sort > TOP_PLAYERS_SIZE;
    if (isBehind || isRankMisleading) {
        own.InitializeCurrentPlayerWithLocalInfo(false);
        result.userStatus = PlaceRow(rows, own.ID(), TOP_PLAYERS_SIZE);
    } else {
        result.userStatus = own;
    }
}

void LeaderboardService::CheckIfTeamExistInLeaderboard(GetTopTeamsResult& result) {
    const auto team = LocalData::CachedTeamDetailInfo();
    if (!result.Success() || !team) {
        return;
    }
    auto& rows = result.teamLeaderBoard;
    if (result.IsCurrentStatusExistInLeaderboard()) {
        result.teamStatus = *FindRow(rows, std::to_string(team->teamId));
    } else if (!result.teamStatus &&
               (&result == cachedGlobalTeamsResult.get() || team->countryCode == LocalData::CountryCode())) {
        // The answer has no status for the team, so a row is made from the cached details. The
        // world list is recognised by its address, which works because the fetch fills the slot
        // before this runs.
        LeaderboardTeamItem& own = rows.emplace_back();
        own.sort = UNKNOWN_RANK;
        own.teamAvatar = team->teamAvatar;
        own.teamName = team->teamName;
        own.teamId = team->teamId;
        own.capacity = team->memberCount;
        own.score = static_cast<int>(team->teamScore);
        own.bonusScore = team->teamBonusScore;
        result.teamStatus = PlaceRow(rows, own.ID(), TOP_TEAMS_SIZE);
    } else if (result.teamStatus && result.teamStatus->CanBeShown()) {
        rows.push_back(*result.teamStatus);
        SortByRank(rows);
    }
}

void LeaderboardService::RemoveTeamFromLeaderboard(GetTopTeamsResult& result) {
    if (!result.Success() || !result.teamStatus) {
        return;
    }
    auto& rows = result.teamLeaderBoard;
    auto own = FindRow(rows, std::exchange(result.teamStatus, std::nullopt)->ID());
    if (own == rows.end()) {
        return;
    }
    if (own->capacity == 1) {
        // The team went with its only member.
        for (own = rows.erase(own); own != rows.end(); ++own) {
            own->sort = static_cast<int>(own - rows.begin()) + 1;
        }
    } else if (own != rows.begin()) {
        // The team lives on with its other members, so a row with a true place stays. A gap in the
        // ranks marks an appended row: rank 250 right after rank 100 is removed, rank 57 after 56
        // stays.
        const int rankBefore = std::prev(own)->Rank();
        const bool wasAddedHere = own->Rank() > 1 && (own->Rank() > rankBefore + 1 || rankBefore > TOP_TEAMS_SIZE);
        if (wasAddedHere) {
            rows.erase(own);
        }
    }
}

void LeaderboardService::OnCurrentTeamInfosChanged() {
    for (const auto& kept : {cachedGlobalTeamsResult, cachedLocalTeamsResult}) {
        if (kept) {
            ZubZorphServices::TeamService().UserHasATeam() ? CheckIfTeamExistInLeaderboard(*kept)
                                                           : RemoveTeamFromLeaderboard(*kept);
        }
    }
}

} // namespace ZubZorphAPI
