/*
 * Shapes the requests and answers that read, change and add player scores. Requests and results
 * extend the shared envelope types, while ScoreInfo, UserScoreInfo, UserLegendaryInfo and
 * AccountScoreResult are plain records without one. Optional members can be left unset; the plain
 * ones start at a default that looks the same as a chosen 0 or false.
 */
#pragma once

#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models {

// The numbers are set by hand and leave gaps, so they don't follow from the position of a name.
// None of them is 0, so a value-initialised UserScoreType{} equals no listed type.
NAMED_ENUM(UserScoreType, Experience = 1, InAppPurchaseCount = 7, LastSubmittedLevel = 8, RepeatedLevelIndex = 9,
           WatchedRewardedAdCount = 10, UltimateModeLevelIndex = 12, BonusLevelIndex = 13, BonusLevelScore = 14);
NAMED_ENUM(OperationType, Update = 0, Set = 1);

/// One score in a request or answer.
struct ScoreInfo {
    void Describe(Fields& fields);

    std::string key;
    int value = 0;
    bool adminChange = false;
};

/// One score in `LoginResult.userScore`.
struct UserScoreInfo {
    void Describe(Fields& fields);

    // A bare number where ScoreInfo has a text key; the type itself doesn't hold it to the values
    // of UserScoreType.
    std::uint16_t scoreTypeId = 0;
    float score = 0;
};

struct UpdateUserScoreRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    // Value-initialised to 0, which is Update; a caller that wants Set has to say so.
    OperationType operationType{};
    std::vector<ScoreInfo> scores;
};

struct UpdateUserScoreResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<ScoreInfo> scores;
};

struct GetUserScoreResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<ScoreInfo> scores;
};

struct AddUserLegendaryScoreRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    int legendaryScore = 0;
};

struct UserLegendaryInfo {
    void Describe(Fields& fields);

    std::uint32_t id = 0;
    std::string userId;
    int legendaryId = 0;
    int legendaryScore = 0;
};

struct AddUserLegendaryScoreResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<UserLegendaryInfo> userLegendaryInfo;
};

struct GetUserScoreRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::vector<UserScoreType> scoreTypes;
};

struct AccountScoreResult {
    void Describe(Fields& fields);

    std::string userId;
    std::vector<ScoreInfo> scores;
};

} // namespace ZubZorphAPI::Models
