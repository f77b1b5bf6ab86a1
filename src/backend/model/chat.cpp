/*
 * Stores and reads the chat of a team, with the responses to its entries. Post and Respond both go
 * through MarkChatChanged, which moves the team's chat_changed_at forward; Post also uses that
 * time as the entry's own. Times within a chat therefore rise strictly, which lets ReadChat page
 * by time without skipping or repeating an entry.
 */
#include "backend/model/chat.h"

namespace backend {
namespace {

constexpr Duration HISTORY = 30 * DAY;

} // namespace

ChatEntry ReadChatEntry(const Row& row) {
    return {
        .id = row.Int("id"),
        .teamId = row.Int("team_id"),
        .postedAt = row.Long("posted_at"),
        .kind = static_cast<ChatKind>(row.Int("kind")),
        .authorId = row.Text("author_id"),
        .text = row.Text("text"),
        .livesWanted = row.Int("lives_wanted"),
        .expiresAt = row.Long("expires_at"),
    };
}

ChatEntry Post(const World& world, const Player& author, ChatEntry entry) {
    // Throws if the author has no team, before anything is written.
    entry.teamId = author.teamId.value();
    entry.authorId = author.id;
    entry.postedAt = MarkChatChanged(world, entry.teamId);
    entry.id = world.db.Insert(
        "INSERT INTO chat (team_id, posted_at, kind, author_id, text, lives_wanted, expires_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {entry.teamId, entry.postedAt, entry.kind, author.id, entry.text, entry.livesWanted, entry.expiresAt});
    // Old entries go only when someone posts. The new one is never among them, as its time is not
    // before world.now.
    world.db.Run("DELETE FROM chat WHERE team_id = ? AND posted_at < ?", {entry.teamId, world.now - HISTORY});
    return entry;
}

Instant MarkChatChanged(const World& world, int teamId) {
    // One past the last change at least: with a last change at 1000 and now also 1000, this gives
    // 1001.
    Instant changedAt = std::max(world.now, ChatChangedAt(world, teamId) + 1);
    // The game compares only the time of day.
    if ((changedAt - ChatChangedAt(world, teamId)) % DAY == 0) {
        // A last change at 1000 and now at 86,401,000 lie exactly a day apart and would look the
        // same to the game, so the time becomes 86,401,001.
        ++changedAt;
    }
    world.db.Run("UPDATE teams SET chat_changed_at = ? WHERE id = ?", {changedAt, teamId});
    return changedAt;
}

Instant ChatChangedAt(const World& world, int teamId) {
    return world.db.Number("SELECT chat_changed_at FROM teams WHERE id = ?", {teamId}).value();
}

std::optional<ChatEntry> FindChatEntry(const World& world, int id, ChatKind kind) {
    // Neither team nor expiry is checked here; ObjectionToLife and CanClaimPassReward do that.
    return world.db.Find("SELECT * FROM chat WHERE id = ? AND kind = ?", {id, kind}, ReadChatEntry);
}

std::vector<ChatEntry> CurrentChatEntries(const World& world, int teamId, ChatKind kind) {
    // An entry left at the default expiry of 0 is not returned.
    return world.db.Select("SELECT * FROM chat WHERE team_id = ? AND kind = ? AND expires_at > ? ORDER BY posted_at",
                           {teamId, kind, world.now}, ReadChatEntry);
}

std::vector<ChatEntry> ReadChat(const World& world, const Player& reader, ChatRange range) {
    // Sorted newest first so that LIMIT keeps the latest: of 20 matching entries and a count of
    // 15, entries 6 to 20 remain, then are reversed.
    std::vector<ChatEntry> entries =
        world.db.Select("SELECT * FROM chat WHERE team_id = ? AND posted_at > ? AND posted_at < ? "
                        "AND (kind != ? OR ?) AND (kind NOT IN (?, ?) OR expires_at > ?) "
                        "ORDER BY posted_at DESC LIMIT ?",
                        {reader.teamId, range.after, range.before, ChatKind::Talk, reader.receivesTalk,
                         ChatKind::LifeRequest, ChatKind::PassReward, world.now, range.count},
                        ReadChatEntry);
    std::ranges::reverse(entries);
    return entries;
}

bool HasResponded(const World& world, const ChatEntry& entry, const Player& player) {
    return world.db.Exists("SELECT 1 FROM chat_responses WHERE entry_id = ? AND player_id = ?", {entry.id, player.id});
}

void Respond(const World& world, const ChatEntry& entry, const Player& player) {
    // No check for an earlier response is made here; GiveLife makes it first, through
    // ObjectionToLife.
    world.db.Run("INSERT INTO chat_responses VALUES (?, ?)", {entry.id, player.id});
    MarkChatChanged(world, entry.teamId);
}

int ResponseCount(const World& world, const ChatEntry& entry) {
    // count(*) gives a row even when nothing matches, so there is always a number to read.
    return static_cast<int>(*world.db.Number("SELECT count(*) FROM chat_responses WHERE entry_id = ?", {entry.id}));
}

} // namespace backend
