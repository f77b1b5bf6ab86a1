#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/chat_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// Sends and fetches the team's chat, and holds for the chat screen what that has already shown.
class MessageService : public DataController {
public:
    /// While the player is leaving the team or has none, answers are to be dropped.
    bool IsIgnoringMessages() const;
    void SetIsIgnoringMessages(bool ignores) { isIgnoringMessages = ignores; }

    /// The answer holds the entries that are newer than `lastSeenMessageDate`, this one included.
    TaskOf<Models::MessageResults>
    SendMessage(std::string message, int toTeamId, std::optional<DateTime> lastSeenMessageDate,
                Models::MessageType messageType = Models::MessageType::UserToTeam,
                std::optional<std::string> toUserId = {},
                Models::MessageContentType messageContentType = Models::MessageContentType::UserMessages);
    TaskOf<Models::MessageResults> GetMessages(int page);
    /// The newest page, or with a date the page before it.
    TaskOf<Models::MessageResults> GetMessagesInfiniteScrolling(std::optional<DateTime> dateTimeOffset = {},
                                                                std::optional<int> pageSize = {});
    Task UpdateMessage(int messageDetailId);

    void ClearAllMessages() { allChatMessages.clear(); }

    /// The server's time of the last change that was fetched.
    DateTime lastReceivedMessageDate;
    /// The oldest first.
    std::vector<std::shared_ptr<Models::IChatMessage>> allChatMessages;

private:
    bool isIgnoringMessages = false;
};

} // namespace ZubZorphAPI
