#pragma once

#include "game/economy/inventory/inventory_item_type.h"
#include "game/ui/widgets/time_indicator.h"

/// The time left of one timed inventory item. It listens to the inventory while it is registered, and a subclass
/// hears when the item's mode changes.
class InventoryItemTimeIndicator : public TimeIndicator {
protected:
    explicit InventoryItemTimeIndicator(InventoryItemType item) : item(item) {}

    void OnDisable() override { RemoveListener(); }
    void RegisterListener() override;
    void RemoveListener() override;
    std::string GetTimerText(int seconds) override;
    /// The visible whole seconds of the item.
    int ItemSeconds() const;
    /// Only for this indicator's item.
    virtual void OnModeChanged() {}

    const InventoryItemType item;

private:
    void SyncTimer(InventoryItemType type, float seconds);
    void CheckMode(InventoryItemType type);
};
