/*
 * Shapes a request for a team's statistics and its answer, which may hold a TeamStatsInfo with the
 * team's own figures and a list of rows for teams.
 */
#pragma once

#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models {

NAMED_ENUM(TeamStatsType, Help = 0);

/// One team of a statistics table.
struct TeamScoreList {
    void Describe(Fields& fields);

    std::uint32_t teamId = 0;
    std::string teamName;
    int teamAvatar = 0;
    int teamRank = 0;
    int teamScore = 0;
};

struct TeamStatsInfo {
    void Describe(Fields& fields);

    int teamId = 0;
    TeamStatsType statsType{};
    std::string teamName;
    // 16 bits here but an int in the rows of teamList: assigning a row's 70000 would leave 4464.
    std::uint16_t teamScore = 0;
    int teamRank = 0;
    std::vector<TeamScoreList> teamList;
};

struct GetTeamStatsResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    // Test for a value before reading; a result can exist without statistics.
    std::optional<TeamStatsInfo> teamStatsInfo;
};

struct GetTeamStatsRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    int teamId = 0;
    TeamStatsType statsType{};
    bool leaderboardList = false;
};

} // namespace ZubZorphAPI::Models
