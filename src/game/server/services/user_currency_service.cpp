#include "game/server/services/user_currency_service.h"

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/constants.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/models/account_models.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_api.h"

namespace ZubZorphAPI {

using Gifts::ConsumableItemAmountType;

namespace {

/// The most by which the server lets one request raise gold. Purchases made while it failed can put the device further
/// ahead; that rise goes up in steps of this size.
constexpr std::int64_t MOST_GOLD_RAISED_AT_ONCE = 1'000'000;

/// The server's balances as last known, which the session's login answer holds.
std::vector<UserCurrencyInfo>* KnownBalances() {
    auto& login = ZubZorphServices::UserLoginService().loginResult;
    return login ? &login->userCurrency : nullptr;
}

UserCurrencyInfo* KnownBalance(CurrencyID id) {
    const auto balances = KnownBalances();
    if (!balances) {
        return nullptr;
    }
    const auto balance = std::ranges::find(*balances, id, &UserCurrencyInfo::currencyId);
    return balance != balances->end() ? &*balance : nullptr;
}

std::vector<std::pair<CurrencyID, int>> LocalBalances() {
    std::vector<std::pair<CurrencyID, int>> balances;
    for (const InventoryItemData& item : InventorySystem::Instance()->GetInventoryData().inventoryItemDatas) {
        const auto type = Extensions::ToConsumableItemType(item.itemType);
        balances.emplace_back(GameEconomy::GetCurrencyID(type, ConsumableItemAmountType::CountBased), item.count);
        balances.emplace_back(GameEconomy::GetCurrencyID(type, ConsumableItemAmountType::TimeBased),
                              Numbers::ToInt(item.timer));
    }
    balances.emplace_back(CurrencyID::Gold, CurrencySystem::Instance()->GetGoldCount());
    return balances;
}

/// An account without gold in its list holds none.
int GoldIn(const std::vector<UserCurrencyInfo>& balances) {
    const auto gold = std::ranges::find(balances, CurrencyID::Gold, &UserCurrencyInfo::currencyId);
    return gold != balances.end() ? gold->currencyAmount : 0;
}

/// As the save stores it; none where the list holds no gold, or a server that keeps no revisions answered it.
std::optional<std::string> GoldRevisionIn(const std::vector<UserCurrencyInfo>& balances) {
    const auto gold = std::ranges::find(balances, CurrencyID::Gold, &UserCurrencyInfo::currencyId);
    return gold != balances.end() && gold->revision ? std::optional(std::to_string(*gold->revision)) : std::nullopt;
}

} // namespace

Task UserCurrencyService::UpdateUserCurrencies() {
    if (!ZubZorphServices::TimeService().IsSynced() || IsWaiting()) {
        co_return;
    }
    ChangeSyncMode(SyncMode::Waiting);
    std::vector<TaskOf<CurrencyInfoResult>> calls;
    for (const auto& [id, amount] : LocalBalances()) {
        if (const UserCurrencyInfo* known = KnownBalance(id); !known || known->currencyAmount != amount) {
            calls.push_back(id == CurrencyID::Gold ? SetGold(amount)
                                                   : AddUserCurrency(id, amount, true, OperationType::Set));
        }
    }
    // Before the wait, so that what changes meanwhile still counts towards the next upload.
    const int uploadedScore = UpdateScore();
    ResetUpdateScore();

    bool succeeded = true;
    for (const auto& call : calls) {
        succeeded &= (co_await call).Success();
    }
    if (!succeeded) {
        TryToSyncData(uploadedScore);
    }
    Settle(succeeded);
    if (succeeded) {
        TryToSyncData(0);
    }
}

TaskOf<CurrencyInfoResult> UserCurrencyService::AddUserCurrency(CurrencyID currencyId, int currencyAmount, bool used,
                                                                OperationType operationType) {
    const std::string userId = co_await LocalData::UserId();
    const CurrencyInfoResult result =
        co_await ZubZorphAPI::AddUserCurrency({.userId = userId,
                                               .currencyId = static_cast<std::uint16_t>(currencyId),
                                               .currencyAmount = currencyAmount,
                                               .operationType = operationType,
                                               .transactionDate = Clock::UtcNow(),
                                               .used = used});
    const auto total = std::ranges::find(result.currencies, currencyId, &CurrencyInfo::currencyId);
    if (!result.Success() || total == result.currencies.end()) {
        co_return Failed<CurrencyInfoResult>();
    }
    RememberBalance(ToUserCurrencyInfo(*total));
    co_return result;
}

TaskOf<CurrencyInfoResult> UserCurrencyService::SetGold(int gold) {
    for (;;) {
        const UserCurrencyInfo* known = KnownBalance(CurrencyID::Gold);
        // Without a list nothing is known of the server's gold, and the balance goes up whole; an account without
        // gold in its list holds none.
        const std::int64_t held = known ? known->currencyAmount : 0;
        const int amount =
            KnownBalances() ? static_cast<int>(std::min<std::int64_t>(gold, held + MOST_GOLD_RAISED_AT_ONCE)) : gold;
        CurrencyInfoResult result = co_await AddUserCurrency(CurrencyID::Gold, amount, true, OperationType::Set);
        const UserCurrencyInfo* answered = KnownBalance(CurrencyID::Gold);
        // A server that holds other than the step set has the last word until the next upload.
        if (!result.Success() || amount == gold || !answered || answered->currencyAmount != amount) {
            co_return result;
        }
    }
}

void UserCurrencyService::RememberBalance(const UserCurrencyInfo& balance) {
    if (UserCurrencyInfo* known = KnownBalance(balance.currencyId)) {
        known->currencyAmount = balance.currencyAmount;
        known->revision = balance.revision;
    } else if (const auto balances = KnownBalances()) {
        balances->push_back(balance);
    }
    if (balance.currencyId == CurrencyID::Gold) {
        NoteServersGold();
    }
}

void UserCurrencyService::NoteServersGold() {
    if (const auto balances = KnownBalances()) {
        // In one commit, as the frame's changes are.
        QZPlayerPrefs::SetInt(PlayerprefKeys::serverGoldCount, GoldIn(*balances));
        if (const std::optional<std::string> revision = GoldRevisionIn(*balances)) {
            QZPlayerPrefs::SetString(PlayerprefKeys::serverGoldRevision, *revision);
        } else {
            QZPlayerPrefs::DeleteKey(PlayerprefKeys::serverGoldRevision);
        }
    }
}

int UserCurrencyService::GoldOnTakingTheServersCopy(const LoginResult& copy) {
    const int serversGold = GoldIn(copy.userCurrency);
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::goldCount)) {
        return serversGold;
    }
    const int savedGold = QZPlayerPrefs::GetInt(PlayerprefKeys::goldCount);
    if (copy.saveCount.value_or(0) == 0) {
        // The server has never seen this save: it is a new player's purse, begun where the server could not be
        // reached, as on a device whose save was lost. What it won is held nowhere else; what it spent was its own.
        const int won = std::max(0, savedGold - CurrencySystem::StartingGold());
        return won > 0 ? std::max(serversGold,
                                  std::min(Numbers::SaturatingAdd(serversGold, won), Constants::MAXIMUM_GOLD_COUNT))
                       : serversGold;
    }
    // The save is an older copy of the one that the server holds, or as old: what it gained and spent is in the
    // server's balance, unless that balance is still the one that the save knew, which nothing has changed since. Its
    // revision tells, not its amount, which can move and come back: gold sent, spent and sent again. Without a
    // revision on either side nothing tells, and the server's balance holds.
    const std::optional<std::string> revision = GoldRevisionIn(copy.userCurrency);
    const bool isServersGoldAsTheSaveKnew = revision && QZPlayerPrefs::HasKey(PlayerprefKeys::serverGoldRevision) &&
                                            QZPlayerPrefs::GetString(PlayerprefKeys::serverGoldRevision) == *revision &&
                                            QZPlayerPrefs::HasKey(PlayerprefKeys::serverGoldCount) &&
                                            QZPlayerPrefs::GetInt(PlayerprefKeys::serverGoldCount) == serversGold;
    return isServersGoldAsTheSaveKnew ? savedGold : serversGold;
}

void UserCurrencyService::OverrideUserCurrencies(const std::vector<UserCurrencyInfo>& currencies) {
    for (const UserCurrencyInfo& balance : currencies) {
        if (std::ranges::count(EnumValues<CurrencyID>(), balance.currencyId) == 0) {
            continue;
        }
        const auto [type, amountType] = GameEconomy::GetConsumableItemType(balance.currencyId);
        GameEconomy::Instance()->SetItemCount(type, amountType, balance.currencyAmount,
                                              CurrencyChangeSource::LoginResult);
        if (balance.currencyId != CurrencyID::Gold) {
            InventorySystem::Instance()->SetInventoryItemLastSeenMode(Extensions::ToInventoryItemType(type));
        }
    }
}

TaskOf<GetUserCurrencyResult> UserCurrencyService::GetUserCurrency() {
    return Exchange(ZubZorphAPI::GetUserCurrency());
}

TaskOf<PayoutUserCurrencyResult> UserCurrencyService::PayoutUserCurrency(CurrencyID currencyId, int currencyAmount) {
    const std::string userId = co_await LocalData::UserId();
    co_return co_await Exchange(ZubZorphAPI::PayoutUserCurrency({.userId = userId,
                                                                 .currencyId = static_cast<std::uint16_t>(currencyId),
                                                                 .currencyAmount = currencyAmount,
                                                                 .transactionDate = Clock::UtcNow()}));
}

} // namespace ZubZorphAPI
