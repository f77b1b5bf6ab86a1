#pragma once

#include "engine/scene/component.h"
#include "game/economy/currency_change_source.h"
#include "game/economy/inventory/inventory_item_type.h"

/// Remembers the boosters that are picked for the next level, which are charged only once they are on the board.
class BoosterSelectionController : public Component {
public:
    /// Picking one again changes nothing.
    void AddCachedBooster(InventoryItemType type, CurrencyChangeSource source);
    /// Removes one entry.
    void RemoveCachedBooster(InventoryItemType type);
    /// The list itself, sorted; a level's start appends the free boosters to it.
    std::vector<InventoryItemType>& GetCachedBoosters();
    /// Charges the pick, and clears it.
    void RemoveCachedBoosters();
    /// Clears the pick for free.
    void RefreshCachedBoosters();

    /// The source of a pick that is made now: the menu's panel or the level's.
    static CurrencyChangeSource SourceOfPick();

private:
    std::vector<InventoryItemType> cachedBoosters;
    CurrencyChangeSource currentSource = CurrencyChangeSource::Unknown;
};
