#pragma once

#include "game/economy/gifts/gift.h"
#include "game/economy/inventory/inventory_item_type.h"

#include <algorithm>

enum class BoosterType;

/// Sorting, summing and filtering rewards, and the mappings between the kinds of item.
namespace Extensions {

struct GiftDetails {
    bool operator==(const GiftDetails&) const = default;

    int gold = 0;
    int lifeSeconds = 0;
    /// These two are over everything but gold and lives.
    int itemCount = 0;
    int itemSeconds = 0;
};

/// For any list of gift items.
template <class List>
void SortByPriority(List& items) {
    std::ranges::stable_sort(items, {}, [](const auto& item) { return item->SortPriority(); });
}

GiftDetails GetGiftDetails(const Gifts::GiftItems& items);
/// Copies in which like items are merged. Avatars never merge, and environment builders are left out.
Gifts::GiftItems MergeSameGifts(const Gifts::GiftItems& items);
void ActivateMultipliers(const Gifts::ConsumableItems& items);

/// Whether the item can be granted now.
bool IsAvailable(const std::shared_ptr<Gifts::IGiftItem>& item);
/// A copy, of the gift's own class, without what cannot be granted now; 100 gold when nothing is left. A gift of
/// avatars alone is returned as it is.
std::shared_ptr<Gifts::Gift> RemoveUnavailableItems(const std::shared_ptr<Gifts::Gift>& gift);

/// Whether this build knows a type: remote data may name newer ones.
bool IsSupported(Gifts::ConsumableItemType type);
bool IsSupported(InGameEvents::InGameEventType type);
inline bool IsSupported(const Gifts::ConsumableItem& item) {
    return IsSupported(item.giftType);
}
inline bool IsSupported(const Gifts::InGameEventItem& item) {
    return IsSupported(item.eventType);
}

/// These three answer `HorizontalRocket` for whatever has no counterpart.
Gifts::ConsumableItemType ToConsumableItemType(InventoryItemType type);
InventoryItemType ToInventoryItemType(Gifts::ConsumableItemType type);
InventoryItemType ToInventoryItemType(BoosterType type);
/// False for gold and lives.
bool IsInventoryItem(Gifts::ConsumableItemType type);

bool IsReadyToActivateInGameEvent(InGameEvents::ActivationDependency flags);
bool IsReadyToDownloadInGameEventAssets(InGameEvents::ActivationDependency flags);

} // namespace Extensions
