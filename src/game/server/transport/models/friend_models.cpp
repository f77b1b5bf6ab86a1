#include "game/server/transport/models/friend_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void UserFriendList::Describe(Fields& fields) {
    fields("friendUserId", friendUserId);
    fields("friendNickname", friendNickname);
    fields("friendZudOrivExpireDate", friendZudOrivExpireDate);
    fields("userAvatar", userAvatar);
    fields("teamId", teamId);
    fields("teamName", teamName);
    fields("teamAvatar", teamAvatar);
    fields("friendChannel", friendChannel);
    fields("automaticAdded", automaticAdded);
    fields("userFriendStatus", userFriendStatus);
    DescribeUtc(fields, "friendApproveDate", friendApproveDate);
    fields("userScore", userScore);
}

void GetUserFriendListResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userFriendLists", userFriendLists);
}

void GetUserCurrentFriendListResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userFriendLists", userFriendLists);
}

void AddFriendToUserRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("relatedUserId", relatedUserId);
    fields("friendChannel", friendChannel);
    ZubZorphRequestCommon::Describe(fields);
}

void AddFriendToUserResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void RemoveFriendFromUserRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("relatedUserId", relatedUserId);
    fields("friendChannel", friendChannel);
    ZubZorphRequestCommon::Describe(fields);
}

void RemoveFriendFromUserResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void GetUserFriendListRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("friendChannel", friendChannel);
    ZubZorphRequestCommon::Describe(fields);
}

void GetUserCurrentFriendListRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("friendChannel", friendChannel);
    ZubZorphRequestCommon::Describe(fields);
}

} // namespace ZubZorphAPI::Models
