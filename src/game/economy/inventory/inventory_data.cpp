/*
 * Maps the item catalog and the player's stored inventory to named fields, and derives two values
 * from the record: the timer to display and the last login time. In the catalog only
 * `defaultValue` may be left out.
 */
#include "game/economy/inventory/inventory_data.h"

#include "engine/core/clock.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/gifts/gift_extensions.h"

REGISTER_TYPE(InventoryItems);

void InventoryItem::Describe(Fields& fields) {
    fields.Required("itemName", itemName);
    fields.Required("itemDescription", itemDescription);
    fields.Required("itemPopUpDescription", itemPopUpDescription);
    fields.Required("itemType", itemType);
    fields.Required("sprite", sprite);
    fields("defaultValue", defaultValue);
}

void InventoryItems::Describe(Fields& fields) {
    fields.Required("inventoryItems", inventoryItems);
}

void InventoryItemData::Describe(Fields& fields) {
    fields("itemType", itemType);
    fields("mode", mode);
    fields("lastSeenMode", lastSeenMode);
    fields("timer", timer);
    fields("count", count);
    fields("usageCount", usageCount);
    // `VisibleTimer` is computed, so it is written along with the record but never read back.
    if (!fields.IsReading()) {
        float visibleTimer = VisibleTimer();
        fields("VisibleTimer", visibleTimer);
    }
}

// With 1800 s on the timer and 600 s still flying, 1200 is shown. Without a flight controller
// nothing counts as flying, and the full timer is returned.
float InventoryItemData::VisibleTimer() const {
    const auto& flights = CurrencyObjectController::Instance();
    const int mutedSeconds = flights ? flights->GetMutedGiftItemAmount(Extensions::ToConsumableItemType(itemType),
                                                                       Gifts::ConsumableItemAmountType::TimeBased)
                                     : 0;
    return std::max(0.0f, timer - static_cast<float>(mutedSeconds));
}

void InventoryData::Describe(Fields& fields) {
    fields("lastLoginDate", lastLoginDate);
    fields("inventoryItemDatas", inventoryItemDatas);
    fields("silentGift", silentGift);
}

DateTime InventoryData::GetLastLoginTime() const {
    // An empty or unreadable date counts as now, so the time elapsed since the last login comes
    // out as about zero.
    return DateTime::TryParse(lastLoginDate).value_or(Clock::Now());
}
