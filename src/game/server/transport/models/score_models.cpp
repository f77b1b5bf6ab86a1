#include "game/server/transport/models/score_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void ScoreInfo::Describe(Fields& fields) {
    fields("key", key);
    fields("value", value);
    fields("adminChange", adminChange);
}

void UserScoreInfo::Describe(Fields& fields) {
    fields("scoreTypeId", scoreTypeId);
    fields("score", score);
}

void UpdateUserScoreRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("operationType", operationType);
    fields("scores", scores);
    ZubZorphRequestCommon::Describe(fields);
}

void UpdateUserScoreResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("scores", scores);
}

void GetUserScoreResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("scores", scores);
}

void AddUserLegendaryScoreRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("legendaryScore", legendaryScore);
    ZubZorphRequestCommon::Describe(fields);
}

void UserLegendaryInfo::Describe(Fields& fields) {
    fields("id", id);
    fields("userId", userId);
    fields("legendaryId", legendaryId);
    fields("legendaryScore", legendaryScore);
}

void AddUserLegendaryScoreResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userLegendaryInfo", userLegendaryInfo);
}

void GetUserScoreRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("scoreTypes", scoreTypes);
    ZubZorphRequestCommon::Describe(fields);
}

void AccountScoreResult::Describe(Fields& fields) {
    fields("userId", userId);
    fields("scores", scores);
}

} // namespace ZubZorphAPI::Models
