/*
 * Shapes the messages that put a user into a virtual group or an activity, fetch a group's details
 * and send scores. Each result wraps one optional payload record beside the envelope, so code that
 * reads an answer has to test the payload first. Group and activity members reuse UserPreviewInfo
 * from the team messages, so a change to that struct reaches these messages too. The ids aren't of
 * one type throughout and may need converting between an answer and the next request.
 */
#pragma once

#include "game/server/transport/models/envelope.h"
#include "game/server/transport/models/team_models.h"

namespace ZubZorphAPI::Models {

NAMED_ENUM(ActivityType, GoalScoreValue = 0, ActivityBasedScore = 1);
NAMED_ENUM(EventType, VirtualGroupActivity = 0, UserActivity = 1);

struct AddUserToVirtualGroupRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::uint32_t virtualGroupId = 0;
    int activityId = 0;
};

struct VirtualGroupDetailInfo {
    void Describe(Fields& fields);

    // An int here, unsigned in AddUserToVirtualGroupRequest and text in
    // GetVirtualGroupDetailsRequest: to ask again for group 42, the number has to be turned into
    // the text 42.
    int virtualGroupId = 0;
    std::string virtualGroupName;
    std::uint16_t maxMemberCount = 0;
    // A number of its own, not computed from users.size().
    std::uint16_t activeMemberCount = 0;
    DateTime eventExpireDate;
    std::vector<UserPreviewInfo> users;
};

struct AddUserToVirtualGroupResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<VirtualGroupDetailInfo> virtualGroupDetailInfo;
};

struct ActivityUserCreateRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::uint32_t activityId = 0;
};

struct ActivityUserResult {
    void Describe(Fields& fields);

    std::uint32_t activityId = 0;
    ActivityType activityType{};
    EventType eventType{};
    int activeMemberCount = 0;
    std::vector<UserPreviewInfo> userPreviewInfo;
};

struct ActivityUserCreateResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<ActivityUserResult> activityUserResult;
};

struct GetVirtualGroupDetailsRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    // Optional text, so no id at all is a possible state, unlike the plain number in
    // AddUserToVirtualGroupRequest.
    std::optional<std::string> virtualGroupId;
    std::optional<std::string> userId;
};

struct GetVirtualGroupDetailsResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<VirtualGroupDetailInfo> virtualGroupDetailInfo;
};

struct UpdateEventUserScoreRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::uint32_t activityId = 0;
    std::optional<std::string> userId;
    // Unsigned, so it can't express a deduction: -1 assigned here becomes 4294967295.
    std::uint32_t scoreValue = 0;
    DateTime scoreDate;
};

struct UserEventScoreInfo {
    void Describe(Fields& fields);

    std::uint32_t virtualGroupId = 0;
    std::string virtualGroupName;
    std::uint32_t activityId = 0;
    DateTime activityExpireDate;
    std::string userId;
    std::string nickName;
    // 16 bits, up to 65535, while goalScore and the scoreValue of the request have 32; a larger
    // number assigned here loses its upper bits.
    std::uint16_t userScore = 0;
    std::uint32_t goalScore = 0;
    // A plain DateTime has no empty state, so this member can't itself say that the goal hasn't
    // been reached.
    DateTime goalScoreReachDate;
};

struct UpdateEventUserScoreResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<UserEventScoreInfo> userEventScoreInfo;
};

struct AddVirtualGroupUserScoreRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    // Text, where UpdateEventUserScoreRequest has an unsigned number.
    std::optional<std::string> activityId;
    std::optional<std::string> userId;
    std::uint32_t scoreValue = 0;
    DateTime scoreDate;
};

// The same members as UserEventScoreInfo, except that virtualGroupId is signed here. They are
// unrelated types, so one can't be assigned to the other.
struct VirtualGroupUserScoreInfo {
    void Describe(Fields& fields);

    int virtualGroupId = 0;
    std::string virtualGroupName;
    std::uint32_t activityId = 0;
    DateTime activityExpireDate;
    std::string userId;
    std::string nickName;
    std::uint16_t userScore = 0;
    std::uint32_t goalScore = 0;
    DateTime goalScoreReachDate;
};

struct AddVirtualGroupUserScoreResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<VirtualGroupUserScoreInfo> virtualGroupUserScoreInfo;
};

} // namespace ZubZorphAPI::Models
