#pragma once

#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models {

NAMED_ENUM(UserFriendChannel, Facebook = 0, Google = 1, Manuel = 2);
NAMED_ENUM(UserFriendStatus, Waiting = 0, Active = 1, Passive = 2, Cancelled = 3);

/// One friend.
struct UserFriendList {
    void Describe(Fields& fields);

    std::string friendUserId;
    std::string friendNickname;
    std::string friendZudOrivExpireDate;
    std::optional<int> userAvatar;
    int teamId = 0;
    std::string teamName;
    int teamAvatar = 0;
    UserFriendChannel friendChannel{};
    bool automaticAdded = false;
    UserFriendStatus userFriendStatus{};
    DateTime friendApproveDate;
    int userScore = 0;
};

struct GetUserFriendListResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<UserFriendList> userFriendLists;
};

struct GetUserCurrentFriendListResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<UserFriendList> userFriendLists;
};

struct AddFriendToUserRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::optional<std::string> relatedUserId;
    UserFriendChannel friendChannel{};
};

struct AddFriendToUserResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

struct RemoveFriendFromUserRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::optional<std::string> relatedUserId;
    UserFriendChannel friendChannel{};
};

struct RemoveFriendFromUserResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

struct GetUserFriendListRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    UserFriendChannel friendChannel{};
};

struct GetUserCurrentFriendListRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    UserFriendChannel friendChannel{};
};

} // namespace ZubZorphAPI::Models
