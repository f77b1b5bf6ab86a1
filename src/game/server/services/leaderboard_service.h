#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/leaderboard_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// Fetches the four top lists, keeps each for some minutes, and puts the player's own row or team into them.
class LeaderboardService : public DataController {
public:
    enum class Scope { Global, Local };

    static constexpr int TOP_PLAYERS_SIZE = 1000;
    static constexpr int TOP_TEAMS_SIZE = 100;

    LeaderboardService();

    TaskOf<Models::GetTopPlayersResult> GetTopPlayers(Scope scope);
    TaskOf<Models::GetTopTeamsResult> GetTopTeams(Scope scope);
    void ResetCachedResults();

    /// Adds the own row where the server left it out, and moves it up where the device knows of more progress.
    static void CheckIfUserExistInLeaderboard(Models::GetTopPlayersResult& result);
    static void CheckIfTeamExistInLeaderboard(Models::GetTopTeamsResult& result, Scope scope);
    static void RemoveTeamFromLeaderboard(Models::GetTopTeamsResult& result);

private:
    void OnCurrentTeamInfosChanged();

    std::map<Scope, Models::GetTopPlayersResult> cachedPlayers;
    std::map<Scope, Models::GetTopTeamsResult> cachedTeams;
};

} // namespace ZubZorphAPI
