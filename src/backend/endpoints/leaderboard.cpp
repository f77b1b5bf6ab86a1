/*
 * Ranks players and teams, worldwide or for one country. Each handler picks a board description
 * and a country and hands both to one shared function, which runs the board's query and turns rows
 * into JSON through the board's own writer. The database does the ranking, so the C++ code only
 * cuts the list to size and picks out the caller's own row.
 */
#include "backend/endpoints/groups.h"
#include "backend/simulation/population.h"

namespace backend {
namespace {

// Both the size when none is asked for and the cap on what can be asked for.
constexpr int LARGEST_BOARD = 1000;

/// Nothing stands for the whole world.
using Country = std::optional<std::string>;

// Takes the first that is not empty: the country in the query, then the account's, then the
// server's configured one.
Country LocalCountry(Call& call) {
    for (const std::string& country : {call.Query("countryCode").Text(), call.Caller().country}) {
        if (!country.empty()) {
            return country;
        }
    }
    return call.world.options.countryCode;
}

Json PlayerRow(const Row& row) {
    Json player = {
        {"sort", row.Int("place")},
        {"userId", row.Text("id")},
        {"nickName", row.Text("nick_name")},
        {"zudOrivExpireDate", row.Text("pass_expiry").empty() ? Json() : Json(row.Text("pass_expiry"))},
        {"userScore", row.Int("level")},
        {"bonusScore", row.Int("bonus")},
        {"avatarId", row.Int("avatar")},
    };
    // Comes from a LEFT JOIN, so a player without a team has no team columns to read.
    if (row.Has("team_id")) {
        player["teamId"] = row.Int("team_id");
        player["teamAvatarId"] = row.Int("team_avatar");
        player["teamName"] = row.Text("team_name");
    }
    return player;
}

Json TeamRow(const Row& row) {
    return {
        {"sort", row.Int("place")},        {"teamId", row.Int("id")},        {"teamName", row.Text("name")},
        {"teamAvatar", row.Int("avatar")}, {"capacity", row.Int("members")}, {"score", row.Int("score")},
        {"bonusScore", row.Int("bonus")},
    };
}

// What differs between the boards. A query must name its columns as the row writer and BoardJson
// read them.
struct Board {
    /// Takes the country and the id of the caller's own row; gives each row's `place` and `is_own`.
    Sql ranking;
    Json (*writeRow)(const Row& row);
    const char* listName;
    const char* ownRowName;
};

/// The caller is on every local board that they ask for, whatever country their account has.
constexpr Board PLAYERS = {
    "SELECT players.*, teams.name AS team_name, teams.avatar AS team_avatar, players.id = ?2 AS is_own, "
    "row_number() OVER (ORDER BY level DESC, bonus DESC, players.id) AS place "
    "FROM players LEFT JOIN teams ON teams.id = team_id "
    "WHERE ?1 IS NULL OR players.country = ?1 OR players.id = ?2 ORDER BY place",
    PlayerRow,
    "userLeaderBoard",
    "userStatus",
};

// Unlike the players' board, this makes no exception for the caller: a team from another country
// is missing from a local board, and so is its own row.
constexpr Board TEAMS = {
    "SELECT *, id = ?2 AS is_own, row_number() OVER (ORDER BY score DESC, bonus DESC, id) AS place "
    "FROM team_standings WHERE ?1 IS NULL OR country = ?1 ORDER BY place",
    TeamRow,
    "teamLeaderBoard",
    "teamStatus",
};

// Places are counted after the country filter, so a local board starts at 1. The own row is
// written whatever its place: with a size of 100 and the caller at 1,500, the list has 100 rows
// and the own row still says 1,500. A caller within the size appears in both.
Json BoardJson(Call& call, const Board& board, const Country& country, const SqlValue& ownId) {
    const int size = std::min(call.Query("size").IntOr(LARGEST_BOARD, 1), LARGEST_BOARD);
    Populate(call.world);
    Json answer = {{board.listName, Json::array()}};
    call.world.db.ForEach(board.ranking, {country, ownId}, [&](const Row& row) {
        if (row.Int("place") <= size) {
            answer[board.listName].push_back(board.writeRow(row));
        }
        if (row.Flag("is_own")) {
            answer[board.ownRowName] = board.writeRow(row);
        }
    });
    return answer;
}

Json GetTopPlayersGlobal(Call& call) {
    return BoardJson(call, PLAYERS, std::nullopt, call.Caller().id);
}

Json GetTopPlayersLocal(Call& call) {
    return BoardJson(call, PLAYERS, LocalCountry(call), call.Caller().id);
}

// A caller without a team passes null as the own id. In SQL nothing equals null, so no row is
// marked as theirs.
Json GetTopTeamsGlobal(Call& call) {
    return BoardJson(call, TEAMS, std::nullopt, call.Caller().teamId);
}

Json GetTopTeamsLocal(Call& call) {
    return BoardJson(call, TEAMS, LocalCountry(call), call.Caller().teamId);
}

} // namespace

Endpoints LeaderboardEndpoints() {
    return {
        {"POST", "/api/Leaderboard/GetTopPlayersGlobal", GetTopPlayersGlobal},
        {"POST", "/api/Leaderboard/GetTopPlayersLocal", GetTopPlayersLocal},
        {"POST", "/api/Leaderboard/GetTopTeamsGlobal", GetTopTeamsGlobal},
        {"POST", "/api/Leaderboard/GetTopTeamsLocal", GetTopTeamsLocal},
    };
}

} // namespace backend
