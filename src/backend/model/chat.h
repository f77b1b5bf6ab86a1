#pragma once

#include "backend/model/players.h"

/// A team's chat: talk, notices, life requests and season-pass rewards. No two entries of a chat share a time, since
/// the game pages by time.
namespace backend {

constexpr int CHAT_PAGE_SIZE = 15;

enum class ChatKind { Talk = 0, Notice = 2, LifeRequest = 3, PassReward = 4 };

struct ChatEntry {
    int id = 0;
    int teamId = 0;
    Instant postedAt = 0;
    ChatKind kind = ChatKind::Talk;
    std::string authorId;
    std::string text;
    int livesWanted = 0;
    /// For life requests and rewards.
    Instant expiresAt = 0;
};

ChatEntry ReadChatEntry(const Row& row);

/// Adds the entry to its author's chat, and returns it with its id, team, author and time.
ChatEntry Post(const World& world, const Player& author, ChatEntry entry);
/// Moves the time by which members notice changes, by a millisecond at least, and returns it.
Instant MarkChatChanged(const World& world, int teamId);
Instant ChatChangedAt(const World& world, int teamId);

std::optional<ChatEntry> FindChatEntry(const World& world, int id, ChatKind kind);
/// The entries of that kind that have not expired.
std::vector<ChatEntry> CurrentChatEntries(const World& world, int teamId, ChatKind kind);

struct ChatRange {
    /// Both ends are left out.
    Instant after = std::numeric_limits<Instant>::min();
    Instant before = std::numeric_limits<Instant>::max();
    /// The newest so many.
    int count = CHAT_PAGE_SIZE;
};

/// Oldest first. What the reader's game would hide is left out, so that it takes no place on a page.
std::vector<ChatEntry> ReadChat(const World& world, const Player& reader, ChatRange range);

/// A response is a life given to a request, or a claim of a reward. Each player has one an entry.
bool HasResponded(const World& world, const ChatEntry& entry, const Player& player);
void Respond(const World& world, const ChatEntry& entry, const Player& player);
int ResponseCount(const World& world, const ChatEntry& entry);

} // namespace backend
