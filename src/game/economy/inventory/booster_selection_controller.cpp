/*
 * Holds the picked boosters in a list together with one source for the whole pick. Picking and
 * unpicking only edit the list; `RemoveCachedBoosters` turns it into charges of one unit each,
 * sends them to `GameEconomy` and resets the pick.
 */
#include "game/economy/inventory/booster_selection_controller.h"

#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/neighbours.h"

REGISTER_TYPE(BoosterSelectionController);

void BoosterSelectionController::AddCachedBooster(InventoryItemType type, CurrencyChangeSource source) {
    if (std::ranges::find(cachedBoosters, type) == cachedBoosters.end()) {
        cachedBoosters.push_back(type);
        // The pick has a single source, so the latest newly added booster decides it for all of
        // them.
        currentSource = source;
    }
}

void BoosterSelectionController::RemoveCachedBooster(InventoryItemType type) {
    if (const auto found = std::ranges::find(cachedBoosters, type); found != cachedBoosters.end()) {
        cachedBoosters.erase(found);
    }
}

std::vector<InventoryItemType>& BoosterSelectionController::GetCachedBoosters() {
    // Additions go to the end, so the order is restored at each call; entries that a caller
    // appends stay unsorted until the next one.
    std::ranges::sort(cachedBoosters);
    return cachedBoosters;
}

void BoosterSelectionController::RemoveCachedBoosters() {
    if (cachedBoosters.empty()) {
        return;
    }
    Gifts::ConsumableItems charges;
    for (const InventoryItemType type : cachedBoosters) {
        charges.push_back(Gifts::ConsumableItem::Counted(Extensions::ToConsumableItemType(type), -1));
    }
    // Must precede the refresh, which sets the source back to `Unknown`.
    GameEconomy::Instance()->CollectItems(charges, currentSource);
    RefreshCachedBoosters();
}

void BoosterSelectionController::RefreshCachedBoosters() {
    cachedBoosters.clear();
    currentSource = CurrencyChangeSource::Unknown;
}

CurrencyChangeSource BoosterSelectionController::SourceOfPick() {
    return Economy::IsInMenu() ? CurrencyChangeSource::LevelDetailsInMenuPanel
                               : CurrencyChangeSource::LevelDetailsInGamePanel;
}
