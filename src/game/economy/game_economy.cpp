/*
 * Changes the player's balances and translates between item kinds and the server's currency ids. A
 * grant lets the item collect itself, then signals it, asks for the next commit to be flushed and
 * logs the changes. A batch does the last two once for all its items and replaces their separate
 * cloud updates with a single hint. SetItemCount bypasses the items and writes straight to the
 * system that owns the balance.
 */
#include "game/economy/game_economy.h"

#include "engine/platform/preferences.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/neighbours.h"
#include "game/foundation/signals.h"
#include "game/services/analytics/event_logger.h"

using namespace Gifts;

REGISTER_TYPE(GameEconomy);

namespace {

/// Enough for an upload by itself.
constexpr int BATCH_UPLOAD_SCORE = 100;

// Null items are skipped, so lists may hold the results of failed casts. The signal comes after
// the item has been collected, so listeners run after the grant.
void Collect(const std::shared_ptr<IGiftItem>& item, const GiftGrant& grant) {
    if (!item) {
        return;
    }
    item->Collect(item, grant);
    CommonSignals::OnGiftItemCollected(item);
}

} // namespace

void GameEconomy::Describe(Fields& fields) {
    fields.Required("itemDatas", itemDatas);
}

std::shared_ptr<ConsumableItemData> GameEconomy::GetConsumableItemData(ConsumableItemType type) const {
    const auto found = std::ranges::find(itemDatas, type, &ConsumableItemData::type);
    return found == itemDatas.end() ? nullptr : *found;
}

// After gold, each type of the inventory has two ids in a row: the counted one and the timed one.
CurrencyID GameEconomy::GetCurrencyID(ConsumableItemType type, ConsumableItemAmountType amountType) {
    if (type == ConsumableItemType::Gold && amountType == ConsumableItemAmountType::CountBased) {
        return CurrencyID::Gold;
    }
    if (!Extensions::IsInventoryItem(type)) {
        throw std::out_of_range("The server has no currency for " + EnumName(type));
    }
    // For inventory type 2, timed, the offset is 2 * 2 + 1 = 5 ids past the first rocket id. The
    // order of both enums is therefore part of the mapping.
    const int offset = 2 * static_cast<int>(Extensions::ToInventoryItemType(type)) + static_cast<int>(amountType);
    return static_cast<CurrencyID>(static_cast<int>(CurrencyID::HorizontalRocketCountBased) + offset);
}

GameEconomy::ItemKind GameEconomy::GetConsumableItemType(CurrencyID currencyID) {
    if (currencyID == CurrencyID::Gold) {
        return {ConsumableItemType::Gold, ConsumableItemAmountType::CountBased};
    }
    // Also keeps the offset below within the range that the division can map back to an inventory
    // type.
    if (currencyID < CurrencyID::Gold || currencyID > CurrencyID::RewardMultiplierTimeBased) {
        throw std::out_of_range("Unknown currency " + EnumName(currencyID));
    }
    // The reverse of GetCurrencyID: an offset of 5 gives type 5 / 2 = 2 and amount type 5 % 2 = 1,
    // which is timed.
    const int offset = static_cast<int>(currencyID) - static_cast<int>(CurrencyID::HorizontalRocketCountBased);
    return {Extensions::ToConsumableItemType(static_cast<InventoryItemType>(offset / 2)),
            static_cast<ConsumableItemAmountType>(offset % 2)};
}

void GameEconomy::CollectItem(const std::shared_ptr<IGiftItem>& item, CurrencyChangeSource source, bool updateCloud,
                              bool forceIncrease) {
    Collect(item, {source, updateCloud, forceIncrease});
    // What the counters show as the player's, a power cut must not take back.
    Preferences::FlushNextCommit();
    EventLogger::LogCurrencyChanges();
}

void GameEconomy::CollectBatch(const GiftItems& items, CurrencyChangeSource source, bool updateCloud,
                               bool forceIncrease) {
    for (const auto& item : items) {
        // The cloud is left out for each item, since one hint for the whole batch follows the
        // loop.
        Collect(item, {.source = source, .updateCloud = false, .forceIncrease = forceIncrease});
    }
    if (updateCloud) {
        Economy::HintCurrencyUpload(BATCH_UPLOAD_SCORE);
    }
    Preferences::FlushNextCommit();
    EventLogger::LogCurrencyChanges();
}

// Gold ignores the amount type. Timed life must be tested before plain life, which takes whatever
// remains. A type that matches no branch changes nothing, though the log call still runs.
void GameEconomy::SetItemCount(ConsumableItemType itemType, ConsumableItemAmountType amountType, int amount,
                               CurrencyChangeSource source) {
    if (itemType == ConsumableItemType::Gold) {
        CurrencySystem::Instance()->SetGoldCount(amount, source);
    } else if (Extensions::IsInventoryItem(itemType)) {
        InventorySystem::Instance()->SetInventoryItemCount(Extensions::ToInventoryItemType(itemType), amount,
                                                           amountType);
    } else if (itemType == ConsumableItemType::Life && amountType == ConsumableItemAmountType::TimeBased) {
        LifeSystem::Instance()->SetInfinityTime(amount, source);
    } else if (itemType == ConsumableItemType::Life) {
        LifeSystem::Instance()->SetLifeCount(amount, source);
    }
    EventLogger::LogCurrencyChanges();
}
