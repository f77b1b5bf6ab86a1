#pragma once

#include "engine/core/fields.h"

enum class ConnectionType { Wwan, Wifi, Offline };

/// The player's profile at the moment of an event.
struct UserMetaData {
    void Describe(Fields& fields);

    /// The number that the player is shown.
    int levelAt = 0;
    /// The number of the authored level that is played.
    std::optional<std::string> levelId;
    int bonusLevel = 0;
    int bonusLevelScore = 0;
    bool isBonusModeActive = false;
    std::string platform;
    std::string device;
    std::string manufacturer;
    std::string osVersion;
    int currentFps = 0;
    /// In Unix seconds.
    std::int64_t installedAt = 0;
    std::optional<std::string> countryCode;
    float totalPayment = 0;
    int eloRank = 0;
    double currentEloScore = 0;
    int winStreakGroup = 0;
    int winStreakCount = 0;
    int totalAttemptAtCurrentLevel = 0;
    int sessionCount = 0;
    int totalSessionTime = 0;
    /// The running events whose tokens can be given as gifts.
    std::optional<std::vector<std::string>> activeEvents;
    /// All running events.
    std::optional<std::vector<std::string>> availableEvents;
    std::optional<std::string> passType;
    int passStage = 0;
    bool notificationState = false;
    std::string avatarId;
    Value testRoutingValue;
    Value splitTestName;
    Value network;
    Value adgroup;
    Value creative;
    Value afCampaign;
    Value afCampaignCode;
};

/// What the player owns. `streakFreeze` and the unlimited items are remaining seconds.
struct InventoryMetaData {
    void Describe(Fields& fields);

    int coin = 0;
    int life = 0;
    int horizontal = 0;
    int cross = 0;
    int bomb = 0;
    int hammer = 0;
    int firework = 0;
    int pinwheel = 0;
    int exVoucher = 0;
    int streakFreeze = 0;
    int unlimitedLife = 0;
    int unlimitedHorizontal = 0;
    int unlimitedCross = 0;
    int unlimitedBomb = 0;
    int unlimitedRewardMultiplier = 0;
};

/// The player's team as last seen. Unlike elsewhere, a 0 is sent.
struct TeamMetaData {
    void Describe(Fields& fields);

    std::optional<int> id;
    std::optional<int> score;
    std::optional<int> size;
    std::optional<int> activity;
    std::optional<int> activityType;
    std::optional<int> userLifeHelpCount;
};

/// One tracked event.
struct MetaData {
    void Describe(Fields& fields);

    std::optional<std::string> userId;
    std::string advertisingId;
    /// That of the event built before on this device, so that the service can see gaps.
    std::string previousEventId;
    std::string eventId;
    std::string eventType;
    std::string eventName;
    std::string appVersion;
    int buildNo = 0;
    /// In Unix seconds.
    std::int64_t eventTimestamp = 0;
    std::string eventVersion;
    ConnectionType connectionType = ConnectionType::Offline;
    std::optional<std::string> sessionId;
    int sessionTime = 0;
    UserMetaData userMeta;
    InventoryMetaData inventory;
    TeamMetaData teamInfo;
    Value eventData;
};

/// The body of a request, and so the content of a batch file. It is written without nulls, zeros and false.
struct EventTrackingRequest {
    void Describe(Fields& fields);

    std::vector<MetaData> events;
};
