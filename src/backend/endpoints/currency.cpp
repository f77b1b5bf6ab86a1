#include "backend/endpoints/answers.h"
#include "backend/endpoints/groups.h"
#include "backend/model/progress.h"

namespace backend {
namespace {

Json BalancesJson(const Call& call) {
    const Player& player = call.Caller();
    const auto writeBalance = [&](const auto& balance) {
        Json entry = CurrencyJson(balance.first);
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
    ChangeBalance(call.world, call.Caller().id, NamedCurrency(body), body["operationType"].Choice(Operation::Set),
                  body["currencyAmount"].Int());
    return BalancesJson(call);
}

Json PayOutUserCurrency(Call& call) {
    const Input body = call.OwnBody();
    const int currency = NamedCurrency(body);
    const int amount = body["currencyAmount"].Int(0);
    Require(amount <= Balances(call.world, call.Caller().id)[currency], Status::Conflict, "The balance is too low.");
    ChangeBalance(call.world, call.Caller().id, currency, Operation::Add, -amount);
    return GetUserCurrency(call);
}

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
