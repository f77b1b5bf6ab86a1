#pragma once

#include "engine/core/date_time.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/inventory/inventory_item_type.h"

/// An entry of the inventory's catalog. Its three texts are keys of phrases.
struct InventoryItem {
    void Describe(Fields& fields);

    std::string itemName;
    std::string itemDescription;
    std::string itemPopUpDescription;
    InventoryItemType itemType = InventoryItemType::HorizontalRocket;
    Sprite sprite;
    /// What a new player has.
    int defaultValue = 0;
};

/// Lists every type.
class InventoryItems : public Object {
public:
    void Describe(Fields& fields) override;

    std::vector<InventoryItem> inventoryItems;
};

/// What the player has of one item.
struct InventoryItemData {
    void Describe(Fields& fields);

    bool IsTimeBased() const { return mode == Gifts::ConsumableItemAmountType::TimeBased; }
    /// The timer less the seconds that are still flying to it; never below 0.
    float VisibleTimer() const;

    InventoryItemType itemType = InventoryItemType::HorizontalRocket;
    /// While it is time-based, the item is used for free.
    Gifts::ConsumableItemAmountType mode = Gifts::ConsumableItemAmountType::CountBased;
    /// Empty until the player has seen the item.
    std::optional<Gifts::ConsumableItemAmountType> lastSeenMode;
    float timer = 0;
    int count = 0;
    int usageCount = 0;
};

/// The stored record of the inventory.
struct InventoryData {
    void Describe(Fields& fields);

    DateTime GetLastLoginTime() const;
    void SetLastLoginTime(DateTime date) { lastLoginDate = date.ToString(); }

    std::string lastLoginDate;
    std::vector<InventoryItemData> inventoryItemDatas;
    /// The items that were still waiting to be shown at the last save.
    Gifts::Gift silentGift;
};
