/*
 * Pairs the chat models with their wire names for a `Fields` visitor. Results visit the envelope
 * before their own members, and requests visit the common members after theirs. `MessageInfo` and
 * `SystemMessage` are parts of other data and have no envelope to visit.
 */
#include "game/server/transport/models/chat_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void MessageInfo::Describe(Fields& fields) {
    fields("messageId", messageId);
    fields("fromUserId", fromUserId);
    fields("fromNickName", fromNickName);
    // Capitalised on the wire, unlike its neighbours.
    fields("AvatarId", AvatarId);
    DescribeUtc(fields, "fromZudOrivExpireDate", fromZudOrivExpireDate);
    fields("toTeamId", toTeamId);
    fields("toTeamName", toTeamName);
    DescribeUtc(fields, "sendDate", sendDate);
    fields("message", message);
    fields("messageContentType", messageContentType);
    // Passed as a plain number, while `UpdateMessageRequest` passes its `operationType` as the
    // `MessageStatus` enum.
    fields("messageStatus", messageStatus);
    fields("isMessageRead", isMessageRead);
}

void MessageResults::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userId", userId);
    fields("messages", messages);
    fields("lifes", lifes);
    fields("zudOrivRewards", zudOrivRewards);
}

void RequestLifeFromTeamResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    DescribeUtc(fields, "nextRequestDate", nextRequestDate);
    // `MessageResults` visits an envelope of its own, so this answer has one at the outer level
    // and, when the optional is filled, another inside it.
    fields("messageResults", messageResults);
}

// Describes the object whose JSON text arrives in `MessageInfo::message`, so it is read in a
// second step, after the message itself.
void SystemMessage::Describe(Fields& fields) {
    fields("affecting", affecting);
    fields("affected", affected);
    fields("systemMessageType", systemMessageType);
}

void SendMessageRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("fromUserId", fromUserId);
    fields("toUserId", toUserId);
    fields("toTeamId", toTeamId);
    fields("message", message);
    // These three optional dates go straight to the visitor, whereas the dates of the answers
    // above go through `DescribeUtc`. Keep the two ways apart, since swapping them may change the
    // wire form.
    fields("validDate", validDate);
    fields("expireDate", expireDate);
    fields("afterThisDate", afterThisDate);
    fields("messageType", messageType);
    fields("messageContentType", messageContentType);
    ZubZorphRequestCommon::Describe(fields);
}

void UpdateMessageRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("messageDetailId", messageDetailId);
    fields("operationType", operationType);
    fields("messageReport", messageReport);
    ZubZorphRequestCommon::Describe(fields);
}

void UpdateMessageResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void SendMessageResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void GetMessagesRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("page", page);
    ZubZorphRequestCommon::Describe(fields);
}

} // namespace ZubZorphAPI::Models
