#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/currency_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// Keeps the server's record of gold and items in step with the device, whose balances are the truth in play.
class UserCurrencyService : public DataController {
public:
    void SyncData() override { UpdateUserCurrencies(); }
    /// Sets every balance that differs from the server's last known one.
    Task UpdateUserCurrencies();
    TaskOf<Models::CurrencyInfoResult> AddUserCurrency(CurrencyID currencyId, int currencyAmount, bool used,
                                                       Models::OperationType operationType);
    /// Sets the device's balances to another account's.
    void OverrideUserCurrencies(const std::vector<Models::UserCurrencyInfo>& currencies);
    /// Notes what the server holds of one currency.
    void RememberBalance(const Models::UserCurrencyInfo& balance);
    /// Stores the server's gold as last known, with the save: called when a login's answer is adopted.
    void NoteServersGold();
    /// The gold that the player holds once the server's copy takes the place of the save's: the copy's, and the
    /// save's own on top only where no copy holds it. Read before the copy is adopted.
    static int GoldOnTakingTheServersCopy(const Models::LoginResult& copy);

    TaskOf<Models::GetUserCurrencyResult> GetUserCurrency();
    TaskOf<Models::PayoutUserCurrencyResult> PayoutUserCurrency(CurrencyID currencyId, int currencyAmount);

private:
    /// Sets the server's gold to the device's, rising by no more at once than the server takes. Answers with the last
    /// step's result.
    TaskOf<Models::CurrencyInfoResult> SetGold(int gold);
};

} // namespace ZubZorphAPI
