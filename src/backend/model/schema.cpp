/*
 * Holds the whole database layout as one SQL text. Each statement creates its object only if it
 * does not exist, so the text can run against a filled database; for the same reason an edited
 * column, view or trigger does not reach a database that already has the old one. Rows that belong
 * to a team, such as its chat, applications, kicks, journeys and deeds, are declared to go with
 * it, and chat responses and journey scores follow their parents. Players are not: their team_id
 * has no cascade, so members must be detached before their team is deleted.
 */
#include "backend/model/schema.h"

namespace backend {

// The role default 2 is Role::Member, and sorting by role relies on the leader being 0.
// team_standings is an inner join, so a team without members has no row in it; its bonus and helps
// are sums over the members. The balance triggers count changes, not writes: a balance first
// written as 5 gets revision 1, writing 5 again in place keeps 1, 7 gives 2, and going back to 5
// gives 3. The unique pair in chat allows a team one entry per posted_at. Ids of teams, chat
// entries and lives are AUTOINCREMENT, so a deleted one is not handed out again.
const Sql SCHEMA = R"(
CREATE TABLE IF NOT EXISTS players (
    id TEXT PRIMARY KEY,
    nick_name TEXT NOT NULL,
    avatar INTEGER NOT NULL,
    country TEXT NOT NULL,
    language TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    -- Null until the player's device first sends one; the empty text once it was deleted.
    push_token TEXT,
    pass_expiry TEXT NOT NULL DEFAULT '',
    level INTEGER NOT NULL DEFAULT 1,
    bonus INTEGER NOT NULL DEFAULT 0,
    legendary_score INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    logged_in_at INTEGER,
    next_life_request_at INTEGER NOT NULL DEFAULT 0,
    -- Membership.
    team_id INTEGER REFERENCES teams,
    role INTEGER NOT NULL DEFAULT 2,
    joined_at INTEGER NOT NULL DEFAULT 0,
    receives_talk INTEGER NOT NULL DEFAULT 1,
    helps INTEGER NOT NULL DEFAULT 0,
    -- Null for people.
    simulated_start_level INTEGER,
    simulated_levels_a_day INTEGER
);
CREATE INDEX IF NOT EXISTS players_by_team ON players (team_id);
CREATE INDEX IF NOT EXISTS players_by_creation ON players (created_at);

CREATE TABLE IF NOT EXISTS sessions (
    id INTEGER PRIMARY KEY,
    token_digest TEXT NOT NULL UNIQUE,
    player_id TEXT NOT NULL REFERENCES players
);
CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions (player_id);

CREATE TABLE IF NOT EXISTS relations (
    type INTEGER, account_id TEXT, player_id TEXT NOT NULL REFERENCES players,
    PRIMARY KEY (type, account_id),
    UNIQUE (player_id, type)
);
CREATE TABLE IF NOT EXISTS user_data (
    id INTEGER PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players, type INTEGER NOT NULL, value TEXT,
    UNIQUE (player_id, type)
);
CREATE TABLE IF NOT EXISTS scores (
    player_id TEXT REFERENCES players, type INTEGER, value INTEGER NOT NULL,
    PRIMARY KEY (player_id, type)
);
-- The saved games that the player's devices have sent copies from, with the highest count of commits each has sent.
CREATE TABLE IF NOT EXISTS saves (
    player_id TEXT REFERENCES players, save_id TEXT, commits INTEGER NOT NULL,
    -- Rises with each note, so that the latest saves can be kept.
    noted INTEGER NOT NULL,
    PRIMARY KEY (player_id, save_id)
);
CREATE TABLE IF NOT EXISTS balances (
    player_id TEXT REFERENCES players, currency INTEGER, amount INTEGER NOT NULL,
    PRIMARY KEY (player_id, currency)
);
-- The revision of each balance, which rises at every change of its amount: a device that knew a balance and its revision
-- tells one that still stands from one that moved and came back to the same amount. Beside the balances, so that a file
-- from before revisions opens as it is, and a balance that is written anew goes on from its revision, never back to one
-- that a device knew.
CREATE TABLE IF NOT EXISTS balance_revisions (
    player_id TEXT REFERENCES players, currency INTEGER, revision INTEGER NOT NULL,
    PRIMARY KEY (player_id, currency)
);
CREATE TRIGGER IF NOT EXISTS balance_made AFTER INSERT ON balances BEGIN
    INSERT INTO balance_revisions VALUES (new.player_id, new.currency, 1)
        ON CONFLICT DO UPDATE SET revision = revision + 1;
END;
CREATE TRIGGER IF NOT EXISTS balance_changed AFTER UPDATE ON balances WHEN new.amount IS NOT old.amount BEGIN
    INSERT INTO balance_revisions VALUES (new.player_id, new.currency, 1)
        ON CONFLICT DO UPDATE SET revision = revision + 1;
END;
CREATE TABLE IF NOT EXISTS prizes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL REFERENCES players,
    package TEXT NOT NULL,
    currency INTEGER NOT NULL,
    amount INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS won_avatars (
    player_id TEXT REFERENCES players, avatar INTEGER,
    PRIMARY KEY (player_id, avatar)
);

CREATE TABLE IF NOT EXISTS teams (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    description TEXT NOT NULL,
    avatar INTEGER NOT NULL,
    country TEXT NOT NULL,
    language TEXT NOT NULL,
    capacity INTEGER NOT NULL,
    required_level INTEGER NOT NULL,
    needs_approval INTEGER NOT NULL,
    chat_changed_at INTEGER NOT NULL,
    planned_until INTEGER
);
CREATE VIEW IF NOT EXISTS team_standings AS
    SELECT teams.*, count(*) AS members, sum(level) AS score, sum(bonus) AS bonus, sum(helps) AS helps
    FROM teams JOIN players ON players.team_id = teams.id GROUP BY teams.id;

CREATE TABLE IF NOT EXISTS applications (
    team_id INTEGER REFERENCES teams ON DELETE CASCADE, player_id TEXT REFERENCES players,
    PRIMARY KEY (team_id, player_id)
);
CREATE TABLE IF NOT EXISTS kicks (
    team_id INTEGER REFERENCES teams ON DELETE CASCADE, player_id TEXT REFERENCES players,
    PRIMARY KEY (team_id, player_id)
);

CREATE TABLE IF NOT EXISTS chat (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    team_id INTEGER NOT NULL REFERENCES teams ON DELETE CASCADE,
    posted_at INTEGER NOT NULL,
    kind INTEGER NOT NULL,
    author_id TEXT NOT NULL REFERENCES players,
    text TEXT NOT NULL,
    lives_wanted INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    UNIQUE (team_id, posted_at)
);
-- Who has given a life to a request, or has claimed a pass reward.
CREATE TABLE IF NOT EXISTS chat_responses (
    entry_id INTEGER REFERENCES chat ON DELETE CASCADE, player_id TEXT REFERENCES players,
    PRIMARY KEY (entry_id, player_id)
);
-- The lives that people have received and not spent. They outlive their request and its team.
CREATE TABLE IF NOT EXISTS lives (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    request_id INTEGER NOT NULL,
    giver_id TEXT NOT NULL REFERENCES players,
    receiver_id TEXT NOT NULL REFERENCES players,
    sent_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS pass_purchases (
    player_id TEXT REFERENCES players, expires_at INTEGER,
    PRIMARY KEY (player_id, expires_at)
);

CREATE TABLE IF NOT EXISTS journeys (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    team_id INTEGER NOT NULL REFERENCES teams ON DELETE CASCADE,
    starts_at INTEGER NOT NULL,
    finishes_at INTEGER NOT NULL,
    team_size INTEGER NOT NULL,
    created_at INTEGER NOT NULL,
    UNIQUE (team_id, starts_at, finishes_at)
);
CREATE TABLE IF NOT EXISTS journey_scores (
    journey_id INTEGER REFERENCES journeys ON DELETE CASCADE, player_id TEXT REFERENCES players, score INTEGER NOT NULL,
    PRIMARY KEY (journey_id, player_id)
);
CREATE TABLE IF NOT EXISTS journey_gifts (
    id INTEGER PRIMARY KEY,
    journey_id INTEGER NOT NULL REFERENCES journeys ON DELETE CASCADE,
    player_id TEXT NOT NULL REFERENCES players,
    gift INTEGER NOT NULL,
    UNIQUE (journey_id, player_id, gift)
);

-- One row, once the simulated players exist.
CREATE TABLE IF NOT EXISTS simulation (aged_at INTEGER NOT NULL);
-- What simulated players are going to do.
CREATE TABLE IF NOT EXISTS deeds (
    id INTEGER PRIMARY KEY,
    team_id INTEGER NOT NULL REFERENCES teams ON DELETE CASCADE,
    due_at INTEGER NOT NULL,
    kind INTEGER NOT NULL,
    request_id INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS deeds_by_team ON deeds (team_id, due_at);

CREATE TABLE IF NOT EXISTS tracked_events (id INTEGER PRIMARY KEY, json TEXT NOT NULL);
)";

} // namespace backend
