#include "backend/model/progress.h"

#include "backend/core/message.h"

namespace backend {
namespace {

constexpr int LAST_SUBMITTED_LEVEL = 8;
constexpr int ULTIMATE_MODE_LEVEL_INDEX = 12;
constexpr int BONUS_LEVEL_SCORE = 14;

/// Low enough for the sum over a team to fit the 32 bits of a board's row.
constexpr std::int64_t HIGHEST_SHOWN_SCORE = 10'000'000;

constexpr int LEVEL_RECORD = 5;

constexpr int SAVES_KEPT = 16;

/// The game's whole copy, every record of it, travels in one upload, and so in one body; an account of long play holds
/// a few dozen kilobytes.
constexpr std::int64_t ACCOUNT_DATA_BYTES = MAX_BODY_BYTES;
/// What the accounts made in one hour of the clock may store together: the copies of several hundred players who
/// start in that hour, or of 32 accounts that fill their own allowance. It bounds how fast new accounts can grow the
/// database, however many are made.
constexpr std::int64_t NEW_ACCOUNTS_DATA_BYTES = 32 * ACCOUNT_DATA_BYTES;

/// Each has two currencies, following gold: a count, then seconds.
constexpr std::array ITEM_NAMES = {"HorizontalRocket", "CrossRocket", "Bomb",          "PopOne",          "PopArea",
                                   "Shuffle",          "ExtraMoves",  "StreakVoucher", "RewardMultiplier"};

int Apply(Operation operation, int held, int amount) {
    if (operation == Operation::Set) {
        return amount;
    }
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{held} + amount, Limits::min(), Limits::max()));
}

std::map<int, int> Amounts(const World& world, Sql keysAndValues, const std::string& playerId) {
    std::map<int, int> amounts;
    world.db.ForEach(keysAndValues, {playerId}, [&](const Row& row) { amounts[row.Int("key")] = row.Int("value"); });
    return amounts;
}

Prize ReadPrize(const Row& row) {
    return {row.Int("id"), row.Text("package"), row.Int("currency"), row.Int("amount")};
}

} // namespace

const std::map<std::string, int> SCORE_TYPES = {
    {"Experience", 1},
    {"InAppPurchaseCount", 7},
    {"LastSubmittedLevel", LAST_SUBMITTED_LEVEL},
    {"RepeatedLevelIndex", 9},
    {"WatchedRewardedAdCount", 10},
    {"UltimateModeLevelIndex", ULTIMATE_MODE_LEVEL_INDEX},
    {"BonusLevelIndex", 13},
    {"BonusLevelScore", BONUS_LEVEL_SCORE},
};

std::map<int, int> Scores(const World& world, const std::string& playerId) {
    return Amounts(world, "SELECT type AS key, value FROM scores WHERE player_id = ?", playerId);
}

void ChangeScore(const World& world, const std::string& playerId, int type, Operation operation, int value) {
    std::map<int, int> scores = Scores(world, playerId);
    scores[type] = Apply(operation, scores[type], value);
    world.db.Run("REPLACE INTO scores VALUES (?, ?, ?)", {playerId, type, scores[type]});

    const std::int64_t level = std::int64_t{scores[LAST_SUBMITTED_LEVEL]} + scores[ULTIMATE_MODE_LEVEL_INDEX] + 1;
    world.db.Run("UPDATE players SET level = ?, bonus = ? WHERE id = ?",
                 {std::clamp<std::int64_t>(level, 1, HIGHEST_SHOWN_SCORE),
                  std::clamp<std::int64_t>(scores[BONUS_LEVEL_SCORE], 0, HIGHEST_SHOWN_SCORE), playerId});
}

std::vector<UserRecord> UserRecords(const World& world, const std::string& playerId) {
    return world.db.Select("SELECT * FROM user_data WHERE player_id = ? ORDER BY type", {playerId}, [](const Row& row) {
        return UserRecord{row.Int("id"), row.Int("type"),
                          row.Has("value") ? std::optional(row.Text("value")) : std::nullopt};
    });
}

std::int64_t UserDataBytes(const World& world, const std::string& playerId) {
    return world.db.Number("SELECT sum(length(CAST(value AS BLOB))) FROM user_data WHERE player_id = ?", {playerId})
        .value_or(0);
}

void LimitUserData(const World& world, const Player& player, std::int64_t bytesBefore) {
    const std::int64_t bytes = UserDataBytes(world, player.id);
    if (bytes <= bytesBefore) {
        return;
    }
    Require(bytes <= ACCOUNT_DATA_BYTES, Status::PayloadTooLarge, "The account's data would be too large.");
    const Instant hourStart = player.createdAt - player.createdAt % HOUR;
    const std::int64_t hourBytes =
        world.db
            .Number("SELECT sum(length(CAST(value AS BLOB))) FROM user_data JOIN players ON players.id = player_id "
                    "WHERE created_at >= ? AND created_at < ?",
                    {hourStart, hourStart + HOUR})
            .value_or(0);
    Require(hourBytes <= NEW_ACCOUNTS_DATA_BYTES, Status::PayloadTooLarge,
            "The accounts made in this hour hold too much data.");
}

void SaveUserRecord(const World& world, const std::string& playerId, int type, std::optional<std::string> value) {
    // A level here would overwrite the device's own, and its bonus progress, at every login.
    if (type == LEVEL_RECORD) {
        value.reset();
    }
    world.db.Run("INSERT INTO user_data (player_id, type, value) VALUES (?, ?, ?) "
                 "ON CONFLICT DO UPDATE SET value = excluded.value",
                 {playerId, type, value});
}

std::int64_t SaveCount(const World& world, const std::string& playerId, const std::string& saveId) {
    return world.db.Number("SELECT commits FROM saves WHERE player_id = ? AND save_id = ?", {playerId, saveId})
        .value_or(0);
}

void NoteSave(const World& world, const std::string& playerId, const SaveMark& save) {
    world.db.Run("INSERT INTO saves VALUES (?, ?, ?, (SELECT coalesce(max(noted), 0) + 1 FROM saves)) ON CONFLICT "
                 "DO UPDATE SET commits = max(commits, excluded.commits), noted = excluded.noted",
                 {playerId, save.id, save.count});
    // A device that is set up anew, or whose save was damaged, starts another save: those of long ago say nothing.
    world.db.Run("DELETE FROM saves WHERE player_id = ?1 AND noted NOT IN "
                 "(SELECT noted FROM saves WHERE player_id = ?1 ORDER BY noted DESC LIMIT ?2)",
                 {playerId, SAVES_KEPT});
}

std::string CurrencyCode(int currency) {
    if (currency == GOLD_CURRENCY) {
        return "Gold";
    }
    return fmt::format("{}{}", ITEM_NAMES.at(currency / 2 - 1), IsTimeBased(currency) ? "TimeBased" : "CountBased");
}

bool IsTimeBased(int currency) {
    return currency != GOLD_CURRENCY && currency % 2 == 1;
}

std::map<int, int> Balances(const World& world, const std::string& playerId) {
    return Amounts(world, "SELECT currency AS key, amount AS value FROM balances WHERE player_id = ?", playerId);
}

std::map<int, std::int64_t> BalanceRevisions(const World& world, const std::string& playerId) {
    std::map<int, std::int64_t> revisions;
    world.db.ForEach("SELECT currency, revision FROM balance_revisions WHERE player_id = ?", {playerId},
                     [&](const Row& row) { revisions[row.Int("currency")] = row.Long("revision"); });
    return revisions;
}

void ChangeBalance(const World& world, const std::string& playerId, int currency, Operation operation, int amount) {
    const int total = Apply(operation, Balances(world, playerId)[currency], amount);
    // No honest client spends what it does not have.
    Require(total >= 0, Status::Conflict, "The balance is too low.");
    // Changed in place, so that writing the amount that it holds leaves its revision as it is.
    world.db.Run("INSERT INTO balances VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET amount = excluded.amount",
                 {playerId, currency, total});
}

std::vector<Prize> Prizes(const World& world, const std::string& playerId) {
    return world.db.Select("SELECT * FROM prizes WHERE player_id = ? ORDER BY id", {playerId}, ReadPrize);
}

void GrantPrize(const World& world, const std::string& playerId, const Prize& prize) {
    // The game stops at a prize without a package, and never shows those after it.
    Require(!prize.package.empty(), Status::BadRequest, "A prize needs a package.");
    Require(prize.currency >= GOLD_CURRENCY && prize.currency <= LAST_CURRENCY, Status::BadRequest,
            "There is no such currency.");
    world.db.Run("INSERT INTO prizes (player_id, package, currency, amount) VALUES (?, ?, ?, ?)",
                 {playerId, prize.package, prize.currency, prize.amount});
}

void ConsumePrize(const World& world, const std::string& playerId, int prizeId) {
    const std::optional<Prize> prize =
        world.db.Find("DELETE FROM prizes WHERE id = ? AND player_id = ? RETURNING *", {prizeId, playerId}, ReadPrize);
    Require(prize.has_value(), Status::NotFound, "The inventory holds no such entry.");
    ChangeBalance(world, playerId, prize->currency, Operation::Add, prize->amount);
}

} // namespace backend
