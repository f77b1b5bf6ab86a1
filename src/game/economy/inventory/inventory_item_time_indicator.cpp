/*
 * Connects a timer label to one inventory item. The inventory announces time and mode changes for
 * its items by type, and the two handlers drop those for other types. `RegisterListener` and
 * `RemoveListener` are a pair and must name the same handlers.
 */
#include "game/economy/inventory/inventory_item_time_indicator.h"

#include "engine/text/text.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/extensions/labels.h"

void InventoryItemTimeIndicator::RegisterListener() {
    InventorySystem& inventory = *InventorySystem::Instance();
    inventory.OnInventoryItemTimeUpdated.Subscribe(this, &InventoryItemTimeIndicator::SyncTimer);
    inventory.OnInventoryItemModeChanged.Subscribe(this, &InventoryItemTimeIndicator::CheckMode);
}

void InventoryItemTimeIndicator::RemoveListener() {
    // The inventory can be gone before the indicator, and then there is nothing left to
    // unsubscribe from.
    if (const Ref<InventorySystem>& inventory = InventorySystem::Instance()) {
        inventory->OnInventoryItemTimeUpdated.Unsubscribe(this, &InventoryItemTimeIndicator::SyncTimer);
        inventory->OnInventoryItemModeChanged.Unsubscribe(this, &InventoryItemTimeIndicator::CheckMode);
    }
}

std::string InventoryItemTimeIndicator::GetTimerText(int seconds) {
    return Extensions::GetTimerText(seconds, shortenText);
}

int InventoryItemTimeIndicator::ItemSeconds() const {
    return InventorySystem::Instance()->GetInventoryItemTimer(item);
}

void InventoryItemTimeIndicator::SyncTimer(InventoryItemType type, float seconds) {
    if (type == item) {
        // The cast drops the fraction, so 59.9 seconds are shown as 59.
        timerText->SetText(GetTimerText(static_cast<int>(seconds)));
    }
}

void InventoryItemTimeIndicator::CheckMode(InventoryItemType type) {
    if (type == item) {
        OnModeChanged();
    }
}
