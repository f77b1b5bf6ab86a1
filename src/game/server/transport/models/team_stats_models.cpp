/*
 * Names the members of the team statistics request, of its answer and of the records inside the
 * answer for a Fields object.
 */
#include "game/server/transport/models/team_stats_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void TeamScoreList::Describe(Fields& fields) {
    fields("teamId", teamId);
    fields("teamName", teamName);
    fields("teamAvatar", teamAvatar);
    fields("teamRank", teamRank);
    fields("teamScore", teamScore);
}

void TeamStatsInfo::Describe(Fields& fields) {
    fields("teamId", teamId);
    fields("statsType", statsType);
    fields("teamName", teamName);
    fields("teamScore", teamScore);
    fields("teamRank", teamRank);
    // The rows are TeamScoreList records, so a new column belongs in TeamScoreList::Describe and
    // not here.
    fields("teamList", teamList);
}

void GetTeamStatsResult::Describe(Fields& fields) {
    // The envelope comes before the payload here, and after the own fields in the request below.
    ZubZorphResultCommon::Describe(fields);
    fields("teamStatsInfo", teamStatsInfo);
}

void GetTeamStatsRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("teamId", teamId);
    fields("statsType", statsType);
    fields("leaderboardList", leaderboardList);
    ZubZorphRequestCommon::Describe(fields);
}

} // namespace ZubZorphAPI::Models
