#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/leaderboard_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// Fetches the four top lists, keeps each for some minutes, and puts the player's own row or team into them.
class LeaderboardService : public DataController {
public:
    enum class ResultType { GlobalPlayers = 0, LocalPlayers = 1, GlobalTeams = 2, LocalTeams = 3 };

    static constexpr int TOP_PLAYERS_SIZE = 1000;
    static constexpr int TOP_TEAMS_SIZE = 100;

    LeaderboardService();

    /// The list of the kind, kept or fetched afresh, with the own row put in: a `GetTopPlayersResult` for the player
    /// lists, a `GetTopTeamsResult` for the team lists.
    TaskOf<std::shared_ptr<Models::LeaderboardCommonResult>> GetLeaderboardItems(ResultType type);
    /// Fetches the list and keeps the answer, whatever it holds.
    TaskOf<std::shared_ptr<Models::LeaderboardCommonResult>> GetLeaderboardResult(ResultType type);
    std::shared_ptr<Models::LeaderboardCommonResult> GetCachedLeaderboardResult(ResultType type) const;
    void ResetCachedResults();
    /// Whether a list fetched at that server time is too old to serve again.
    static bool TimeForNewRequest(std::optional<DateTime> lastSyncTime);

    void CheckIfStatusExistInLeaderboard(Models::LeaderboardCommonResult* result);
    /// Adds the own row where the server left it out, and moves it up where the device knows of more progress.
    static void CheckIfUserExistInLeaderboard(Models::GetTopPlayersResult& result);
    /// The own team goes into the world list always, and into a country list only when it is of the player's country.
    void CheckIfTeamExistInLeaderboard(Models::GetTopTeamsResult& result);
    static void RemoveTeamFromLeaderboard(Models::GetTopTeamsResult& result);

private:
    void OnCurrentTeamInfosChanged();

    std::shared_ptr<Models::GetTopPlayersResult> cachedLocalPlayersResult;
    std::shared_ptr<Models::GetTopPlayersResult> cachedGlobalPlayersResult;
    std::shared_ptr<Models::GetTopTeamsResult> cachedGlobalTeamsResult;
    std::shared_ptr<Models::GetTopTeamsResult> cachedLocalTeamsResult;
};

} // namespace ZubZorphAPI
