#include "game/server/transport/models/game_data_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void GetConstantRequest::Describe(Fields& fields) {
    fields("constantId", constantId);
    fields("constantName", constantName);
    ZubZorphRequestCommon::Describe(fields);
}

void GameDataInfo::Describe(Fields& fields) {
    fields("id", id);
    fields("dataName", dataName);
    fields("dataValue", dataValue);
    fields("active", active);
}

void GetGameDataResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    DescribeUtc(fields, "systemTime", systemTime);
    fields("gameData", gameData);
}

void GetGameDataRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("dataName", dataName);
    fields("active", active);
    ZubZorphRequestCommon::Describe(fields);
}

void GetVersionRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("applicationPlatform", applicationPlatform);
    ZubZorphRequestCommon::Describe(fields);
}

void VersionInfo::Describe(Fields& fields) {
    fields("versionId", versionId);
    fields("applicationPlatform", applicationPlatform);
    fields("minVersion", minVersion);
    fields("liveVersion", liveVersion);
    DescribeUtc(fields, "addDate", addDate);
    DescribeUtc(fields, "updateDate", updateDate);
}

void GetVersionResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("versionInfos", versionInfos);
}

void GetSystemTimeResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    DescribeUtc(fields, "systemTime", systemTime);
    DescribeUtc(fields, "lastTeamRefreshMessageTime", lastTeamRefreshMessageTime);
}

} // namespace ZubZorphAPI::Models
