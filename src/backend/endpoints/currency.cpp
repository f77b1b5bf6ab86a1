/*
 * Answers the game's requests about a player's balances and prize inventory. The two handlers that
 * change a balance find the currency through one shared helper, change the amount through the
 * model, note a save, and build their answer from balances read again afterwards. One compares the
 * balance before and after its change, the other checks that enough is held before it takes
 * anything.
 */
#include "backend/endpoints/answers.h"
#include "backend/endpoints/groups.h"
#include "backend/model/progress.h"

namespace backend {
namespace {

/// More than a full wallet, where the game stops what play gives (500,000), and the two largest purchases past it (a
/// pack of 100,000, doubled by an offer): no honest upload raises gold by more at once.
constexpr std::int64_t MOST_GOLD_GAINED_AT_ONCE = 1'000'000;

Json BalancesJson(const Call& call) {
    const Player& player = call.Caller();
    // Fetched once for the whole list, then looked up for each currency.
    const std::map<int, std::int64_t> revisions = BalanceRevisions(call.world, player.id);
    const auto writeBalance = [&](const auto& balance) {
        Json entry = BalanceJson(balance.first, revisions);
        entry.update({{"totalAmount", balance.second}, {"active", true}, {"createDate", DateText(player.createdAt)}});
        return entry;
    };
    return {{"userId", player.id}, {"currencies", ListOf(Balances(call.world, player.id), writeBalance)}};
}

int NamedCurrency(const Input& body) {
    return body["currencyId"].Int(GOLD_CURRENCY, LAST_CURRENCY);
}

Json GetUserCurrency(Call& call) {
    return {{"currencyInfoResult", BalancesJson(call)}};
}

Json AddUserCurrency(Call& call) {
    const Input body = call.OwnBody();
    const std::string& playerId = call.Caller().id;
    const int currency = NamedCurrency(body);
    const std::int64_t held = Balances(call.world, playerId)[currency];
    ChangeBalance(call.world, playerId, currency, body["operationType"].Choice(Operation::Set),
                  body["currencyAmount"].Int());
    // Comparing the balance before and after works for any operation. Gold going from 300,000 to
    // 1,300,000 rises by exactly the limit and passes; one coin more is refused. A fall gives a
    // negative difference and passes.
    Require(currency != GOLD_CURRENCY || Balances(call.world, playerId)[currency] - held <= MOST_GOLD_GAINED_AT_ONCE,
            Status::BadRequest, "More gold than any purchase gives.");
    call.NoteSave();
    return BalancesJson(call);
}

Json PayOutUserCurrency(Call& call) {
    const Input body = call.OwnBody();
    const int currency = NamedCurrency(body);
    // The lower bound matters because the amount is negated below: a negative one would add to the
    // balance.
    const int amount = body["currencyAmount"].Int(0);
    // Spending the whole balance is allowed, down to exactly 0.
    Require(amount <= Balances(call.world, call.Caller().id)[currency], Status::Conflict, "The balance is too low.");
    ChangeBalance(call.world, call.Caller().id, currency, Operation::Add, -amount);
    call.NoteSave();
    return GetUserCurrency(call);
}

// Changes state although it is a GET. The prize is consumed before the inventory is read, so the
// answer shows what is left.
Json ConsumeUserInventory(Call& call) {
    const std::string& playerId = call.Caller().id;
    ConsumePrize(call.world, playerId, call.Query("addUserCurrencyID").Int());
    return {{"inventoryInfoResult", {{"userId", playerId}, {"inventoryInfos", InventoryJson(call.world, playerId)}}}};
}

} // namespace

Endpoints CurrencyEndpoints() {
    return {
        {"GET", "/api/Currency/GetUserCurrency", GetUserCurrency},
        {"POST", "/api/Currency/AddUserCurrency", AddUserCurrency},
        {"PUT", "/api/Currency/PayOutUserCurrency", PayOutUserCurrency},
        {"GET", "/api/Currency/ConsumeUserInventory", ConsumeUserInventory},
    };
}

} // namespace backend
