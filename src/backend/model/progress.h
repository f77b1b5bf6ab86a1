#pragma once

#include "backend/model/players.h"
#include "backend/model/world.h"

/// What a player has reached and owns: scores, saved records, balances and prizes.
namespace backend {

/// How an amount that a caller sends is meant.
enum class Operation { Add, Set };

/// The numbers of the score types, by the names that uploads use.
extern const std::map<std::string, int> SCORE_TYPES;

/// By score type.
std::map<int, int> Scores(const World& world, const std::string& playerId);
/// The level and the bonus that teams and boards show follow the scores.
void ChangeScore(const World& world, const std::string& playerId, int type, Operation operation, int value);

struct UserRecord {
    int id = 0;
    int type = 0;
    std::optional<std::string> value;
};

std::vector<UserRecord> UserRecords(const World& world, const std::string& playerId);
void SaveUserRecord(const World& world, const std::string& playerId, int type, std::optional<std::string> value);
/// In all of the player's saved records.
std::int64_t UserDataBytes(const World& world, const std::string& playerId);
/// Refuses the change that has made the player's records larger than an account may store, or those of all the accounts
/// made in the same hour as the player's. One that left them no larger passes, so that an account can always shrink.
void LimitUserData(const World& world, const Player& player, std::int64_t bytesBefore);

/// A saved game on a player's device, and the number of one of its commits.
struct SaveMark {
    std::string id;
    std::int64_t count = 0;
};

/// The highest count of the save's commits that its copies have brought; 0 for a save that has sent none.
std::int64_t SaveCount(const World& world, const std::string& playerId, const std::string& saveId);
/// Keeps the count if it is higher than the save's. An account keeps the counts of its few latest saves.
void NoteSave(const World& world, const std::string& playerId, const SaveMark& save);

constexpr int GOLD_CURRENCY = 1;
constexpr int LAST_CURRENCY = 19;

std::string CurrencyCode(int currency);
bool IsTimeBased(int currency);

/// By currency.
std::map<int, int> Balances(const World& world, const std::string& playerId);
/// By currency: the revision of each balance, which rises at every change of its amount. A balance written before the
/// server kept them has none until it changes.
std::map<int, std::int64_t> BalanceRevisions(const World& world, const std::string& playerId);
void ChangeBalance(const World& world, const std::string& playerId, int currency, Operation operation, int amount);

struct Prize {
    int id = 0;
    std::string package;
    int currency = 0;
    int amount = 0;
};

std::vector<Prize> Prizes(const World& world, const std::string& playerId);
void GrantPrize(const World& world, const std::string& playerId, const Prize& prize);
/// Moves the prize into the player's balance.
void ConsumePrize(const World& world, const std::string& playerId, int prizeId);

} // namespace backend
