#pragma once

#include "game/foundation/system_state.h"
#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models {

NAMED_ENUM(UserDataType, PlayerPrefData = 0, EnvironmentData = 1, Guides = 2, InAppPurchaseData = 3,
           InGameEventData = 4, Level = 5, LifeData = 6, WinStreakData = 7, StoreData = 8, QuestSystemData = 9,
           MiniGameSystemData = 10, DailyBonusData = 11);

/// One typed record of the player's state.
struct UserData {
    void Describe(Fields& fields);

    std::uint32_t userDataId = 0;
    UserDataType dataType{};
    std::optional<std::string> userDataValue;
};

struct UpdateUserDataResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::string userId;
    std::vector<UserData> userDataList;
};

struct GetUserDataResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::string userId;
    std::vector<UserData> userDataList;
};

struct UserDataResult {
    void Describe(Fields& fields);

    std::string userId;
    std::vector<UserData> userDataList;
};

struct GetUserDataRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::vector<UserDataType> userDataType;
};

/// The content of the `UserData` record of type `PlayerPrefData`.
struct PlayerPrefData {
    void Describe(Fields& fields);

    int notifications = 0;
    int facebookFollowClicked = 0;
    int instagramFollowClicked = 0;
    int nicknameSetCount = 0;
    SystemState teamServiceState{};
    std::optional<std::string> collectedSpecialLevelIndexes;
    std::optional<std::string> collectedSpecialTimePeriodGifts;
    bool userInfoTutorial = false;
    std::optional<std::string> appVersion;
    bool isLeaderboardTabSeen = false;
    bool isUserNameChanged = false;
    std::optional<std::string> eventTrackingProperties;
    /// When the first week's daily life gift was last given. Copies from before it was carried lack it.
    std::optional<DateTime> lastDailyLifeGiftTime;
    /// The local time of the player's first start, from which the first week of daily gifts counts. Copies from
    /// before it was carried lack it.
    std::optional<DateTime> firstSessionTime;
    /// The player's skill as the levels measured it: the ranking scores, the failed tries of the current level and
    /// the records of the last levels, as stored. Copies from before they were carried lack them.
    std::optional<int> rankingScore;
    std::optional<int> cachedRankingScore;
    std::optional<int> levelTryCount;
    std::optional<std::string> gameplayHistory;
};

} // namespace ZubZorphAPI::Models
