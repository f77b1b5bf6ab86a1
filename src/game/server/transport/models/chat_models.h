/*
 * Declares the messages for reading, sending and updating team chat. `MessageInfo` is both a wire
 * record and an `IChatMessage`, so chat code can use a received message through that interface
 * without converting it. `MessageResults` gathers messages, life requests and rewards into one
 * answer, which `RequestLifeFromTeamResult` can nest.
 */
#pragma once

#include "game/server/transport/models/chat_message.h"
#include "game/server/transport/models/envelope.h"
#include "game/server/transport/models/life_models.h"
#include "game/server/transport/models/team_models.h"
#include "game/server/transport/models/zud_oriv_models.h"

namespace ZubZorphAPI::Models {

NAMED_ENUM(MessageType, UserToUser = 0, UserToTeam = 1, SystemToUser = 2, SystemToTeam = 3);
// Serves two purposes: `MessageInfo::messageStatus` holds one of these as a bare number, and
// `UpdateMessageRequest::operationType` names the state to apply.
NAMED_ENUM(MessageStatus, Unread = 0, Read = 1, Deleted = 2);
NAMED_ENUM(SystemMessageType, Kick = 0, Left = 1, Join = 2, MakeColeader = 3, DemoteColeader = 4, MakeTeamOwner = 5,
           Accept = 6);

/// One chat message.
struct MessageInfo : IChatMessage {
    void Describe(Fields& fields);
    int ID() const override { return messageId; }
    DateTime ReceivedTime() const override { return sendDate; }
    // The `Models::` qualifier is needed because this method has the enum's name and hides it
    // inside the class.
    Models::MessageContentType MessageContentType() const override { return messageContentType; }
    bool IsAvailable() const override;
    // The content type is tested first, so a system message is never the player's own, even when
    // its `fromUserId` is the player's id.
    bool FromCurrentUser() const override {
        return messageContentType == Models::MessageContentType::UserMessages && IsCurrentUser(fromUserId);
    }

    int messageId = 0;
    /// The sender.
    std::string fromUserId;
    std::string fromNickName;
    std::optional<int> AvatarId;
    /// End of the sender's season pass.
    std::optional<DateTime> fromZudOrivExpireDate;
    /// Team id as text.
    std::string toTeamId;
    std::string toTeamName;
    DateTime sendDate;
    /// The message; for `SystemMessages` the JSON text of a `SystemMessage`.
    std::string message;
    // Value-initialised to the first enumerator, so an unfilled message counts as `UserMessages`.
    Models::MessageContentType messageContentType{};
    /// A `MessageStatus` number.
    int messageStatus = 0;
    // Stored apart from `messageStatus`; nothing here keeps the two in step, so update both where
    // both matter.
    bool isMessageRead = false;
};

struct MessageResults : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::string userId;
    std::vector<MessageInfo> messages;
    std::vector<LifeResult> lifes;
    std::vector<ZudOriv::ZudOrivRewardInfo> zudOrivRewards;
};

struct RequestLifeFromTeamResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    DateTime nextRequestDate;
    // May be empty, so check it before reading the messages.
    std::optional<MessageResults> messageResults;
};

/// The content of a system chat message.
struct SystemMessage {
    void Describe(Fields& fields);

    std::optional<UserPreviewInfo> affecting;
    std::optional<UserPreviewInfo> affected;
    SystemMessageType systemMessageType{};
};

struct SendMessageRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> fromUserId;
    std::optional<std::string> toUserId;
    // A number here but text in `MessageInfo`, so comparing the two needs a conversion. Zero when
    // unset.
    int toTeamId = 0;
    std::optional<std::string> message;
    std::optional<DateTime> validDate;
    std::optional<DateTime> expireDate;
    std::optional<DateTime> afterThisDate;
    // Starts as `UserToUser`; a message for a team needs this set as well as `toTeamId`.
    MessageType messageType{};
    Models::MessageContentType messageContentType{};
};

struct UpdateMessageRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    std::optional<std::string> messageDetailId;
    // Starts as `Unread`, so a request that forgets to set it still names a valid state.
    MessageStatus operationType{};
    bool messageReport = false;
};

struct UpdateMessageResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

struct SendMessageResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    bool success = false;
};

struct GetMessagesRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
    int page = 0;
};

} // namespace ZubZorphAPI::Models
