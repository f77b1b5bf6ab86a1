#pragma once

#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models {

/// A row of a board.
class LeaderboardItem {
public:
    virtual ~LeaderboardItem() = default;

    virtual std::string ID() const = 0;
    virtual int Rank() const = 0;
};

/// One player row.
struct LeaderboardUserItem : LeaderboardItem {
    void Describe(Fields& fields);
    std::string ID() const override { return userId; }
    int Rank() const override { return sort; }
    bool HasZudOriv() const { return IsZudOrivRunning(zudOrivExpireDate); }
    bool HasTeam() const { return teamId.has_value(); }
    /// Makes this the signed-in player's own row, from what the device knows.
    void InitializeCurrentPlayerWithLocalInfo(bool fakeUserRank);

    /// The rank.
    int sort = 0;
    std::string userId;
    std::string nickName;
    /// End of the player's season pass, as date text.
    std::string zudOrivExpireDate;
    double userScore = 0;
    double bonusScore = 0;
    std::optional<int> avatarId;
    std::optional<std::int64_t> teamId;
    std::optional<int> teamAvatarId;
    std::string teamName;
};

/// One team row.
struct LeaderboardTeamItem : LeaderboardItem {
    void Describe(Fields& fields);
    std::string ID() const override { return std::to_string(teamId); }
    int Rank() const override { return sort.value_or(0); }
    bool CanBeShown() const { return sort.has_value(); }

    /// The rank.
    std::optional<int> sort;
    int teamAvatar = 0;
    std::string teamName;
    int teamId = 0;
    int capacity = 0;
    int score = 0;
    int bonusScore = 0;
};

struct LeaderboardCommonResult : ZubZorphResultCommon {
    LeaderboardCommonResult() = default;
    LeaderboardCommonResult(const LeaderboardCommonResult&) = default;
    LeaderboardCommonResult& operator=(const LeaderboardCommonResult&) = default;
    virtual ~LeaderboardCommonResult() = default;

    void SetSyncTime();
    /// Whether the own row, or the own team's, is among the rows.
    virtual bool IsCurrentStatusExistInLeaderboard() const = 0;

    /// The server time at which the board was fetched. It is not part of the JSON.
    std::optional<DateTime> syncTime;
};

struct GetTopPlayersResult : LeaderboardCommonResult {
    void Describe(Fields& fields);
    bool IsCurrentStatusExistInLeaderboard() const override;

    std::optional<LeaderboardUserItem> userStatus;
    std::vector<LeaderboardUserItem> userLeaderBoard;
};

struct GetTopTeamsResult : LeaderboardCommonResult {
    void Describe(Fields& fields);
    bool IsCurrentStatusExistInLeaderboard() const override;

    std::optional<LeaderboardTeamItem> teamStatus;
    std::vector<LeaderboardTeamItem> teamLeaderBoard;
};

struct GetTopPlayersRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    int size = 0;
    std::optional<std::string> countryCode;
};

struct GetTopTeamsRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    int size = 0;
    std::optional<std::string> countryCode;
};

} // namespace ZubZorphAPI::Models
