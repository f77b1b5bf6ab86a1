#pragma once

#include "game/server/transport/models/chat_message.h"
#include "game/server/transport/models/envelope.h"
#include "game/server/transport/models/user_life_info.h"

namespace ZubZorphAPI::Models {

NAMED_ENUM(RequestStatus, Active = 0, Full = 1, Passive = 2);

/// One element of the body of `ConsumeUserLife`.
struct ConsumeUserLifeRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    int userLifeId = 0;
    std::optional<DateTime> lifeSpendTime;
};

struct ConsumeUserLifeResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

/// One life request of a team mate as the chat of a team shows it.
struct LifeResult : ZubZorphResultCommon, IChatMessage {
    void Describe(Fields& fields);
    int ID() const override { return userLifeRequestId; }
    DateTime ReceivedTime() const override { return requestDate; }
    Models::MessageContentType MessageContentType() const override { return Models::MessageContentType::LifeMessages; }
    bool IsAvailable() const override { return true; }
    bool FromCurrentUser() const override { return IsCurrentUser(userId); }

    /// The request's id.
    int userLifeRequestId = 0;
    /// The requesting player.
    std::string userId;
    std::string nickName;
    std::optional<int> AvatarId;
    /// When the lives were asked for; it hides the envelope's date.
    DateTime requestDate;
    /// Lives asked for.
    std::uint16_t requestedLifeCount = 0;
    /// Lives received so far.
    std::uint16_t sendLifeCount = 0;
    /// Whether the signed-in player has already given a life to it.
    bool givenLife = false;
    /// End of the requester's season pass.
    std::optional<DateTime> fromZudOrivExpireDate;
    std::optional<RequestStatus> requestStatus;
};

struct RequestLifeFromTeamRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    int requestedLifeCount = 0;
    std::optional<DateTime> afterThisDate;
};

/// One team mate who answered a request.
struct LifeRequestInfo {
    void Describe(Fields& fields);

    std::string userId;
    std::string nickName;
    DateTime lifeSendDate;
    std::uint16_t requestedLifeCount = 0;
};

struct GetLifeRequestStatusResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    int userLifeRequestId = 0;
    std::uint16_t requestedLifeCount = 0;
    std::uint16_t givenLifeCount = 0;
    DateTime requestExpireDate;
    std::vector<LifeRequestInfo> lifeRequestDetail;
};

struct SendLifeRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::optional<std::string> userLifeDetailRequestId;
};

struct GetUserLifeRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
};

struct GetLifeRequestStatusRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
};

struct GetRequestedLifeListRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
};

struct GetRequestedLifeListResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::vector<LifeResult> lifeRequestInfos;
};

} // namespace ZubZorphAPI::Models
