#pragma once

#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models {

NAMED_ENUM(ApplicationPlatform, iOS = 0, Android = 1);

struct GetConstantResult : ZubZorphResultCommon {};

struct GetConstantRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    int constantId = 0;
    std::optional<std::string> constantName;
};

/// One named game-data entry.
struct GameDataInfo {
    void Describe(Fields& fields);

    std::uint16_t id = 0;
    /// The entry's name, as asked for in the query "DataName".
    std::string dataName;
    /// The entry's content, a JSON text that the game-data service interprets by name.
    std::string dataValue;
    bool active = false;
};

struct GetGameDataResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    DateTime systemTime;
    std::vector<GameDataInfo> gameData;
};

struct GetGameDataRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> dataName;
    bool active = false;
};

struct GetVersionRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    ApplicationPlatform applicationPlatform{};
};

struct VersionInfo {
    void Describe(Fields& fields);

    std::uint32_t versionId = 0;
    ApplicationPlatform applicationPlatform{};
    std::string minVersion;
    std::string liveVersion;
    DateTime addDate;
    DateTime updateDate;
};

struct GetVersionResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<VersionInfo> versionInfos;
};

struct GetSystemTimeResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    DateTime systemTime;
    std::optional<DateTime> lastTeamRefreshMessageTime;
};

} // namespace ZubZorphAPI::Models
