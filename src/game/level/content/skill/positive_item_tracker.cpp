/*
 * Keeps one running count per item type, fed by two signals from construction on: a used power-up
 * counts directly, a spawned booster only after its source is checked. Both end in AddItemUsage,
 * and the lookups read the same list.
 */
#include "game/level/content/skill/positive_item_tracker.h"

#include "game/economy/gifts/gift_extensions.h"
#include "game/foundation/signals.h"
#include "game/level/pieces/boosters/booster.h"

namespace Gameplay {

void PositiveItemUsage::Describe(Fields& fields) {
    fields("type", type);
    fields("count", count);
}

PositiveItemTracker::PositiveItemTracker() {
    LevelSignals::OnAnyBoosterSpawn.Subscribe(this, &PositiveItemTracker::OnAnyBoosterSpawn);
    LevelSignals::OnAnyPowerUpUsed.Subscribe(this, &PositiveItemTracker::AddItemUsage);
}

// The entries stay with a count of 0, so the list keeps its order across resets and its readers
// can meet zeros.
void PositiveItemTracker::Reset() {
    for (PositiveItemUsage& usage : itemUsages) {
        usage.count = 0;
    }
}

void PositiveItemTracker::AddItemUsage(InventoryItemType type) {
    if (const auto usage = std::ranges::find(itemUsages, type, &PositiveItemUsage::type); usage != itemUsages.end()) {
        ++usage->count;
    } else {
        itemUsages.push_back({type, 1});
    }
}

int PositiveItemTracker::GetUsageCount(InventoryItemType type) const {
    const auto usage = std::ranges::find(itemUsages, type, &PositiveItemUsage::type);
    return usage != itemUsages.end() ? usage->count : 0;
}

int PositiveItemTracker::GetUsageCount(Gifts::ConsumableItemType type) const {
    return GetUsageCount(Extensions::ToInventoryItemType(type));
}

// A booster from any source other than the inventory is left out of the count.
void PositiveItemTracker::OnAnyBoosterSpawn(Ref<Booster> booster, BoosterSpawnResource resource) {
    if (resource == BoosterSpawnResource::Inventory) {
        AddItemUsage(Extensions::ToInventoryItemType(booster->boosterType));
    }
}

} // namespace Gameplay
