/*
 * Names the members of the virtual group and activity messages for a Fields object. Requests
 * describe their own fields and then the envelope; results describe the envelope and then a single
 * payload record, which has no envelope of its own. The dates in the payload records go through
 * DescribeUtc, while the scoreDate of the two score requests uses the plain call.
 */
#include "game/server/transport/models/virtual_group_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void AddUserToVirtualGroupRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("virtualGroupId", virtualGroupId);
    fields("activityId", activityId);
    ZubZorphRequestCommon::Describe(fields);
}

void VirtualGroupDetailInfo::Describe(Fields& fields) {
    fields("virtualGroupId", virtualGroupId);
    fields("virtualGroupName", virtualGroupName);
    fields("maxMemberCount", maxMemberCount);
    fields("activeMemberCount", activeMemberCount);
    DescribeUtc(fields, "eventExpireDate", eventExpireDate);
    fields("users", users);
}

void AddUserToVirtualGroupResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("virtualGroupDetailInfo", virtualGroupDetailInfo);
}

void ActivityUserCreateRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("activityId", activityId);
    ZubZorphRequestCommon::Describe(fields);
}

// A payload record in spite of its name: it has no envelope and is carried inside
// ActivityUserCreateResult.
void ActivityUserResult::Describe(Fields& fields) {
    fields("activityId", activityId);
    fields("activityType", activityType);
    fields("eventType", eventType);
    fields("activeMemberCount", activeMemberCount);
    fields("userPreviewInfo", userPreviewInfo);
}

void ActivityUserCreateResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("activityUserResult", activityUserResult);
}

void GetVirtualGroupDetailsRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    // The member is text here, while AddUserToVirtualGroupRequest gives a number under the same
    // name.
    fields("virtualGroupId", virtualGroupId);
    fields("userId", userId);
    ZubZorphRequestCommon::Describe(fields);
}

void GetVirtualGroupDetailsResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("virtualGroupDetailInfo", virtualGroupDetailInfo);
}

void UpdateEventUserScoreRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("activityId", activityId);
    fields("userId", userId);
    fields("scoreValue", scoreValue);
    // Not the same call as for the dates in the answer, so moving this line to DescribeUtc, or
    // those away from it, changes how that date is described.
    fields("scoreDate", scoreDate);
    ZubZorphRequestCommon::Describe(fields);
}

// Lists the same names in the same order as VirtualGroupUserScoreInfo::Describe. The two functions
// share no code, so a field meant for both has to be added twice.
void UserEventScoreInfo::Describe(Fields& fields) {
    fields("virtualGroupId", virtualGroupId);
    fields("virtualGroupName", virtualGroupName);
    fields("activityId", activityId);
    DescribeUtc(fields, "activityExpireDate", activityExpireDate);
    fields("userId", userId);
    fields("nickName", nickName);
    fields("userScore", userScore);
    fields("goalScore", goalScore);
    // Described unconditionally, even while userScore is still below goalScore.
    DescribeUtc(fields, "goalScoreReachDate", goalScoreReachDate);
}

void UpdateEventUserScoreResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userEventScoreInfo", userEventScoreInfo);
}

// Matches UpdateEventUserScoreRequest name for name, but the activityId behind the name is
// optional text here and an unsigned number there.
void AddVirtualGroupUserScoreRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("activityId", activityId);
    fields("userId", userId);
    fields("scoreValue", scoreValue);
    fields("scoreDate", scoreDate);
    ZubZorphRequestCommon::Describe(fields);
}

void VirtualGroupUserScoreInfo::Describe(Fields& fields) {
    fields("virtualGroupId", virtualGroupId);
    fields("virtualGroupName", virtualGroupName);
    fields("activityId", activityId);
    DescribeUtc(fields, "activityExpireDate", activityExpireDate);
    fields("userId", userId);
    fields("nickName", nickName);
    fields("userScore", userScore);
    fields("goalScore", goalScore);
    DescribeUtc(fields, "goalScoreReachDate", goalScoreReachDate);
}

void AddVirtualGroupUserScoreResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    // The payload is optional, so the name is passed on even when the result holds no score
    // record.
    fields("virtualGroupUserScoreInfo", virtualGroupUserScoreInfo);
}

} // namespace ZubZorphAPI::Models
