/*
 * Sums, merges and filters lists of rewards, and converts between consumable, inventory and
 * booster types. Merging collects into a temporary `Gift`, so that class decides which items are
 * alike, and its own `MergeSameGifts` calls the one here. Filtering works on a clone, while
 * `ActivateMultipliers` marks the very items it is given. The conversions are plain arithmetic on
 * enum values, so both enums must list the inventory types in the same order.
 */
#include "game/economy/gifts/gift_extensions.h"

#include "game/economy/neighbours.h"
#include "game/foundation/extensions/collections.h"
#include "game/level/pieces/unit_identity.h"

using namespace Gifts;
using InGameEvents::ActivationDependency;

namespace Extensions {

namespace {

constexpr int FALLBACK_GOLD = 100;
/// The inventory's types are the consumable ones from the rocket on.
constexpr int FIRST_INVENTORY_TYPE = static_cast<int>(ConsumableItemType::HorizontalRocket);

} // namespace

// Items must not be null. Amounts are taken after multipliers, and items other than consumables
// are passed over.
GiftDetails GetGiftDetails(const GiftItems& items) {
    GiftDetails details;
    for (const auto& item : items) {
        const auto* consumable = item->As<ConsumableItem>();
        if (!consumable) {
            continue;
        }
        if (consumable->giftType == ConsumableItemType::Gold) {
            details.gold += consumable->Amount();
        } else if (consumable->giftType == ConsumableItemType::Life) {
            // Only timed lives are summed: 600 seconds add 600, but 3 counted lives add nothing.
            details.lifeSeconds += consumable->IsTimeBased() ? consumable->Amount() : 0;
        } else {
            (consumable->IsTimeBased() ? details.itemSeconds : details.itemCount) += consumable->Amount();
        }
    }
    return details;
}

GiftItems MergeSameGifts(const GiftItems& items) {
    GiftItems result;
    Gift merged;
    for (const auto& item : items) {
        // Avatars bypass `merged`, which would drop a second one with the same id.
        if (const auto* avatar = item->As<CollectableAvatar>()) {
            result.push_back(std::make_shared<CollectableAvatar>(avatar->id));
            continue;
        }
        // Gold 50, a token and gold 30 give gold 80, then the token: the third item grows the copy
        // that already stands first in the result.
        merged.AddGiftItems({item});
        // A copy takes its place in the order when it is made, and grows there.
        for (const auto& copy : merged.AllItems()) {
            if (IndexOf(result, copy) < 0) {
                result.push_back(copy);
            }
        }
    }
    return result;
}

void ActivateMultipliers(const ConsumableItems& items) {
    for (const auto& item : items) {
        item->useMultiplier = true;
    }
}

bool IsAvailable(const std::shared_ptr<IGiftItem>& item) {
    if (!item) {
        return true;
    }
    // Tokens and token multipliers both derive from `InGameEventItem`, so this one test covers
    // them.
    if (const auto* eventItem = item->As<InGameEventItem>()) {
        return IsSupported(*eventItem) && Economy::CanCollectTokensOf(eventItem->eventType);
    }
    if (const auto* consumable = item->As<ConsumableItem>()) {
        return IsSupported(*consumable) &&
               (consumable->giftType != ConsumableItemType::StreakVoucher || Economy::HasClassicWinStreak());
    }
    return true;
}

std::shared_ptr<Gift> RemoveUnavailableItems(const std::shared_ptr<Gift>& gift) {
    // An empty gift leaves here too, without the fallback gold. The result can thus be the
    // caller's own gift, so do not change it as if it were a copy.
    if (gift->CurrencyObjectItems().empty()) {
        return gift;
    }
    const std::shared_ptr<Gift> copy = Clone(gift);
    const auto isUnavailable = [](const auto& item) { return !IsAvailable(item); };
    std::erase_if(copy->consumableItems, isUnavailable);
    std::erase_if(copy->inGameEventTokens, isUnavailable);
    std::erase_if(copy->inGameEventTokenMultipliers, isUnavailable);
    // Avatars are not filtered, so a gift that still holds one gets no gold even if all else was
    // removed.
    if (copy->AllItems().empty()) {
        copy->consumableItems.push_back(ConsumableItem::Counted(ConsumableItemType::Gold, FALLBACK_GOLD));
    }
    return copy;
}

bool IsSupported(ConsumableItemType type) {
    // A value cast from a number that names no enumerator is missing from the list, and so is
    // unsupported.
    return IndexOf(EnumValues<ConsumableItemType>(), type) >= 0;
}

bool IsSupported(InGameEvents::InGameEventType type) {
    return IndexOf(EnumValues<InGameEvents::InGameEventType>(), type) >= 0;
}

bool IsInventoryItem(ConsumableItemType type) {
    // A range test on enum order: a type placed between these two counts as an inventory item.
    return type >= ConsumableItemType::HorizontalRocket && type <= ConsumableItemType::RewardMultiplier;
}

ConsumableItemType ToConsumableItemType(InventoryItemType type) {
    const bool isKnown = type >= InventoryItemType::HorizontalRocket && type <= InventoryItemType::RewardMultiplier;
    // The inventory type with value 2 becomes the consumable type two after the rocket. An unknown
    // one gets offset 0, the rocket itself.
    return static_cast<ConsumableItemType>(FIRST_INVENTORY_TYPE + (isKnown ? static_cast<int>(type) : 0));
}

InventoryItemType ToInventoryItemType(ConsumableItemType type) {
    return static_cast<InventoryItemType>(IsInventoryItem(type) ? static_cast<int>(type) - FIRST_INVENTORY_TYPE : 0);
}

InventoryItemType ToInventoryItemType(BoosterType type) {
    switch (type) {
    case BoosterType::CrossRocket:
        return InventoryItemType::CrossRocket;
    case BoosterType::Bomb:
        return InventoryItemType::Bomb;
    default:
        return InventoryItemType::HorizontalRocket;
    }
}

bool IsReadyToActivateInGameEvent(ActivationDependency flags) {
    using enum ActivationDependency;
    // Equality, not a subset test: one missing flag gives false, and so does an additional one.
    return flags == (VersionValidated | LevelValidated | InGameEventStateValidated | AddressableAssetsValidated |
                     TimeValidated | PeriodValidated | EventDependenciesValidated);
}

bool IsReadyToDownloadInGameEventAssets(ActivationDependency flags) {
    using enum ActivationDependency;
    // Fewer flags are needed than for activation, which also waits for the assets, so a download
    // can start first.
    return HasAllFlags(flags, VersionValidated | LevelValidated | PeriodValidated);
}

} // namespace Extensions
