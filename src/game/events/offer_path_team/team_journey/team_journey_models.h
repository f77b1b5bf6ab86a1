#pragma once

#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models::TeamJourney {

struct GetTeamScoreRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    DateTime startDate;
    DateTime finishDate;
    std::optional<std::int64_t> teamId;
};

/// One member's contribution.
struct UserScore {
    void Describe(Fields& fields);
    bool IsCurrentPlayer() const { return IsCurrentUser(userId); }
    bool HasZudOriv() const { return IsZudOrivRunning(zudOrivExpireDate); }

    std::string userId;
    std::optional<std::int64_t> userAvatarId;
    std::string userNickName;
    std::string zudOrivExpireDate;
    std::int16_t userScore = 0;
};

struct GetTeamScoreResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<UserScore> userScores;
    int initialTeamSize = 0;
    int totalTeamScore = 0;
};

struct UpdateUserScoreRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    DateTime startDate;
    DateTime finishDate;
    std::optional<std::int64_t> teamId;
    /// The player's score in this run.
    std::int16_t teamJourneyUserScore = 0;
};

struct TeamJourneyScoreRange {
    void Describe(Fields& fields);

    int id = 0;
    /// The team's cumulative scores at which the first, second and third gift are reached.
    int firstScore = 0;
    int secondScore = 0;
    int thirdScore = 0;
};

struct UpdateUserScoreResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<std::int64_t> teamJourneyId;
    std::optional<std::int64_t> teamId;
    /// The indexes of the gifts the player has collected.
    std::vector<int> claimGift;
    std::int16_t userScore = 0;
    std::string userId;
    bool isActive = false;
    DateTime createDate;
    /// The score of the player's team in this run.
    int totalTeamScore = 0;
    /// The run's gift thresholds.
    std::optional<TeamJourneyScoreRange> scoreRange;
};

struct ClaimGiftRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    DateTime startDate;
    DateTime finishDate;
    std::optional<std::int64_t> teamId;
    std::vector<int> claimedGifts;
};

/// The player's record in a run.
struct User {
    void Describe(Fields& fields);

    std::optional<std::int64_t> teamId;
    std::string userId;
    std::int64_t teamJourneyId = 0;
    /// Collected gift indexes.
    std::vector<int> claimGift;
    std::int16_t userScore = 0;
    bool isActive = false;
    DateTime createDate;
};

struct ClaimGiftResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<User> teamJourneyUser;
};

} // namespace ZubZorphAPI::Models::TeamJourney
