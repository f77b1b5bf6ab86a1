/*
 * Hands chat calls to the server API and gives the fetched answers back untouched; nothing here
 * stores a message or changes the sync mode. The message list and the last date are public for
 * callers to fill, and TeamService resets both when the team is forgotten.
 */
#include "game/server/services/message_service.h"

#include "game/server/services/team_service.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_api.h"

namespace ZubZorphAPI {

bool MessageService::IsIgnoringMessages() const {
    // A player without a team ignores messages even with the flag off, so clearing the flag alone
    // does not resume the chat.
    return isIgnoringMessages || !ZubZorphServices::TeamService().UserHasATeam();
}

TaskOf<MessageResults> MessageService::SendMessage(std::string message, int toTeamId,
                                                   std::optional<DateTime> lastSeenMessageDate, MessageType messageType,
                                                   std::optional<std::string> toUserId,
                                                   MessageContentType messageContentType) {
    return ZubZorphAPI::SendMessage({.toUserId = std::move(toUserId),
                                     .toTeamId = toTeamId,
                                     .message = std::move(message),
                                     .afterThisDate = lastSeenMessageDate,
                                     .messageType = messageType,
                                     .messageContentType = messageContentType});
}

TaskOf<MessageResults> MessageService::GetMessages(int page) {
    return ZubZorphAPI::GetMessages(page);
}

TaskOf<MessageResults> MessageService::GetMessagesInfiniteScrolling(std::optional<DateTime> dateTimeOffset,
                                                                    std::optional<int> pageSize) {
    return ZubZorphAPI::GetMessagesInfiniteScrolling(dateTimeOffset, pageSize);
}

Task MessageService::UpdateMessage(int messageDetailId) {
    // The id must be there before the request is built; the task then ends without waiting for the
    // server's answer.
    const std::string userId = co_await LocalData::UserId();
    ZubZorphAPI::UpdateMessage({.userId = userId, .messageDetailId = std::to_string(messageDetailId)});
}

} // namespace ZubZorphAPI
