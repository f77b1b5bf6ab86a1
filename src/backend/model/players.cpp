/*
 * Reads players from the database and manages their login sessions. A login goes through
 * OpenSession, which hands out a random token and stores its digest; later requests bring the
 * token back to FindPlayerByToken, which digests it again and joins the matching session to its
 * player. Both directions share Digest, so they must stay in step. The lookups turn rows into
 * Player values through ReadPlayer. Such a value is a snapshot: later writes to the table do not
 * reach it.
 */
#include "backend/model/players.h"

#include "engine/core/crypto.h"

namespace backend {
namespace {

// Written as hex, 32 bytes make a token of 64 characters.
constexpr size_t TOKEN_BYTES = 32;
constexpr int SESSIONS_A_PLAYER = 8;

// The table is searched by this value, so a change to the hash or its spelling would leave the
// stored sessions unfindable and log their players out.
std::string Digest(const std::string& token) {
    return Crypto::ToHex(Crypto::Sha256(token));
}

} // namespace

// Needs a row with all the columns of players. An empty pass_expiry is read as no pass, while
// push_token keeps null and the empty text apart, because they mean different things. The role is
// cast from its stored number, so the order of the Role enum is part of the data.
Player ReadPlayer(const Row& row) {
    const std::string passExpiry = row.Text("pass_expiry");
    return {
        .id = row.Text("id"),
        .nickName = row.Text("nick_name"),
        .avatar = row.Int("avatar"),
        .country = row.Text("country"),
        .language = row.Text("language"),
        .email = row.Text("email"),
        .pushToken = row.Has("push_token") ? std::optional(row.Text("push_token")) : std::nullopt,
        .passExpiry = passExpiry.empty() ? std::nullopt : std::optional(passExpiry),
        .level = row.Int("level"),
        .bonus = row.Int("bonus"),
        .legendaryScore = row.Int("legendary_score"),
        .createdAt = row.Long("created_at"),
        .loggedInAt = row.Long("logged_in_at"),
        .nextLifeRequestAt = row.Long("next_life_request_at"),
        .teamId = row.Has("team_id") ? std::optional(row.Int("team_id")) : std::nullopt,
        .role = static_cast<Role>(row.Int("role")),
        .joinedAt = row.Long("joined_at"),
        .receivesTalk = row.Flag("receives_talk"),
        .helps = row.Int("helps"),
        .isSimulated = row.Has("simulated_levels_a_day"),
        .levelsADay = row.Int("simulated_levels_a_day"),
    };
}

std::optional<Player> FindPlayer(const World& world, const std::string& id) {
    return world.db.Find("SELECT * FROM players WHERE id = ?", {id}, ReadPlayer);
}

// An unknown id makes value() throw std::bad_optional_access, so ids that come from a caller
// belong in FindPlayer.
Player GetPlayer(const World& world, const std::string& id) {
    return FindPlayer(world, id).value();
}

std::string OpenSession(const World& world, const std::string& playerId) {
    std::string token = Crypto::ToHex(Crypto::RandomBytes(TOKEN_BYTES));
    world.db.Run("INSERT INTO sessions (token_digest, player_id) VALUES (?, ?)", {Digest(token), playerId});
    // Runs after the insert, so the new session counts among the 8 kept: with 9 rows, newest
    // first, OFFSET 8 leaves just the oldest to delete. SQLite takes OFFSET only along with LIMIT,
    // and LIMIT -1 means no limit.
    world.db.Run("DELETE FROM sessions WHERE id IN "
                 "(SELECT id FROM sessions WHERE player_id = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
                 {playerId, SESSIONS_A_PLAYER});
    world.db.Run("UPDATE players SET logged_in_at = ? WHERE id = ?", {world.now, playerId});
    // The plain token exists only in this return value; it cannot be recovered from the table.
    return token;
}

std::optional<Player> FindPlayerByToken(const World& world, const std::string& token) {
    // Selects players.* rather than *, because sessions has an id column too and ReadPlayer must
    // get the player's. An unknown or lapsed token matches no row and gives an empty result.
    return world.db.Find("SELECT players.* FROM sessions JOIN players ON players.id = player_id WHERE token_digest = ?",
                         {Digest(token)}, ReadPlayer);
}

} // namespace backend
