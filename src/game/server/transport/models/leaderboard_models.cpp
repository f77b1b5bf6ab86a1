#include "game/server/transport/models/leaderboard_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void LeaderboardUserItem::Describe(Fields& fields) {
    fields("sort", sort);
    fields("userId", userId);
    fields("nickName", nickName);
    fields("zudOrivExpireDate", zudOrivExpireDate);
    fields("userScore", userScore);
    fields("bonusScore", bonusScore);
    fields("avatarId", avatarId);
    fields("teamId", teamId);
    fields("teamAvatarId", teamAvatarId);
    fields("teamName", teamName);
}

void LeaderboardTeamItem::Describe(Fields& fields) {
    fields("sort", sort);
    fields("teamAvatar", teamAvatar);
    fields("teamName", teamName);
    fields("teamId", teamId);
    fields("capacity", capacity);
    fields("score", score);
    fields("bonusScore", bonusScore);
}

void GetTopPlayersResult::Describe(Fields& fields) {
    LeaderboardCommonResult::Describe(fields);
    fields("userStatus", userStatus);
    fields("userLeaderBoard", userLeaderBoard);
}

void GetTopTeamsResult::Describe(Fields& fields) {
    LeaderboardCommonResult::Describe(fields);
    fields("teamStatus", teamStatus);
    fields("teamLeaderBoard", teamLeaderBoard);
}

void GetTopPlayersRequest::Describe(Fields& fields) {
    fields("size", size);
    fields("countryCode", countryCode);
    ZubZorphRequestCommon::Describe(fields);
}

void GetTopTeamsRequest::Describe(Fields& fields) {
    fields("size", size);
    fields("countryCode", countryCode);
    ZubZorphRequestCommon::Describe(fields);
}

bool GetTopPlayersResult::IsCurrentStatusExistInLeaderboard() const {
    return userStatus && std::ranges::count(userLeaderBoard, userStatus->userId, &LeaderboardUserItem::userId) > 0;
}

} // namespace ZubZorphAPI::Models
