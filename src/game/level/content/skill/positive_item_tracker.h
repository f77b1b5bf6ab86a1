#pragma once

#include "engine/core/fields.h"
#include "engine/core/ref.h"

class Booster;
enum class BoosterSpawnResource;
enum class InventoryItemType;

namespace Gifts {
enum class ConsumableItemType;
}

namespace Gameplay {

struct PositiveItemUsage {
    void Describe(Fields& fields);

    InventoryItemType type{};
    int count = 0;
};

/// Counts the power-ups and pre-level boosters that are used in a level.
class PositiveItemTracker : public Object {
public:
    PositiveItemTracker();

    void Reset();
    void AddItemUsage(InventoryItemType type);
    int GetUsageCount(InventoryItemType type) const;
    int GetUsageCount(Gifts::ConsumableItemType type) const;

    /// In the order in which the kinds were first used.
    std::vector<PositiveItemUsage> itemUsages;

private:
    void OnAnyBoosterSpawn(Ref<Booster> booster, BoosterSpawnResource resource);
};

} // namespace Gameplay
