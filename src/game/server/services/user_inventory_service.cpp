/*
 * Groups the server's inventory entries into packages and turns a package into items that the
 * player can be given. Entries enter through ParseInventoryItems and wait in the map under their
 * lower-case description. TryToGetNextAvailableInventory shows a package without removing it;
 * CollectInventoryItems takes it out, grants it and reports each entry. The set of known ids
 * outlives the claim, so the same entry cannot make a second package.
 */
#include "game/server/services/user_inventory_service.h"

#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_items.h"
#include "game/server/services/user_currency_service.h"
#include "game/server/transport/zub_zorph_api.h"

namespace ZubZorphAPI {

namespace {

/// One item for each currency, in the order of their ids.
UserInventoryService::Items GetConsumableItems(const std::vector<InventoryInfo>& entries) {
    UserInventoryService::Items items;
    for (const CurrencyID id : EnumValues<CurrencyID>()) {
        // Stays empty for a currency without entries, which then gives no item. Entries of 20 and
        // 30 become one item of 50; the sum is made a whole number once, at the end.
        std::optional<double> total;
        for (const InventoryInfo& entry : entries) {
            if (entry.currencyId == id) {
                total = total.value_or(0) + entry.totalAmount;
            }
        }
        if (total) {
            const auto [type, amountType] = GameEconomy::GetConsumableItemType(id);
            items.push_back(std::make_shared<Gifts::ConsumableItem>(type, amountType, Numbers::ToInt(*total)));
        }
    }
    return items;
}

} // namespace

void UserInventoryService::ParseInventoryItems(const std::vector<InventoryInfo>& entries) {
    for (const InventoryInfo& entry : entries) {
        // The insert reports false for an id seen before. Descriptions that differ only in case
        // share a package.
        if (knownEntryIds.insert(entry.addUserCurrencyId).second) {
            inventories[Strings::ToLower(entry.description)].push_back(entry);
        }
    }
}

// The id is compared as it stands, so it has to be in lower case, as a package's catalogId is.
bool UserInventoryService::IsInventoryAvailable(const std::string& inventoryCatalogID) const {
    return inventories.contains(inventoryCatalogID);
}

UserInventoryService::Package UserInventoryService::TryToGetNextAvailableInventory() const {
    if (inventories.empty()) {
        return {};
    }
    const auto& [catalogId, entries] = *inventories.begin();
    return {catalogId, GetConsumableItems(entries)};
}

void UserInventoryService::CollectInventoryItems(const std::string& inventoryCatalogID, const Items& consumableItems) {
    if (!IsInventoryAvailable(inventoryCatalogID)) {
        return;
    }
    const std::vector<InventoryInfo> entries = inventories[inventoryCatalogID];
    // The package leaves the map before anything is granted, so a repeated claim finds nothing.
    // The entries were copied because the loop below still needs them.
    inventories.erase(inventoryCatalogID);
    GameEconomy::Instance()->CollectItems(consumableItems, CurrencyChangeSource::Inventory, false, true);
    for (const InventoryInfo& entry : entries) {
        ConsumeUserInventory({{"addUserCurrencyID", entry.addUserCurrencyId}});
        ZubZorphServices::UserCurrencyService().RememberBalance(ToUserCurrencyInfo(entry));
    }
}

TaskOf<InventoryInfoResult> UserInventoryService::GetUserInventory() {
    // A request made while the service waits is refused, not queued.
    if (IsWaiting()) {
        ChangeSyncMode(SyncMode::Fail);
        co_return Failed<InventoryInfoResult>();
    }
    const InventoryInfoResult result = co_await Exchange(ZubZorphAPI::GetUserInventory());
    ParseInventoryItems(result.inventoryInfos);
    co_return result;
}

} // namespace ZubZorphAPI
