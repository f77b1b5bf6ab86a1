/*
 * Keeps a bundle of rewards in four typed lists and joins them on demand into one list of pointers
 * to the same items. Additions grow a like item or store a copy, so the items passed in stay
 * unchanged. The optional merged list is a cache over the typed lists: merging fills it, adding
 * and resetting drop it. Code that edits the public lists directly must call `ResetMergedLists`
 * itself, or `CurrencyObjectItems` goes on giving the earlier merge.
 */
#include "game/economy/gifts/gift.h"

#include "engine/core/numbers.h"
#include "game/economy/gifts/gift_extensions.h"

REGISTER_TYPE(Gifts::Gift);
REGISTER_TYPE(Gifts::ClassicGiftCollection);

namespace Gifts {

namespace {

template <class... Lists>
GiftItems Joined(const Lists&... lists) {
    GiftItems items;
    (items.insert(items.end(), lists.begin(), lists.end()), ...);
    return items;
}

template <class Item>
void AddEventItem(std::vector<std::shared_ptr<Item>>& list, const Item& item) {
    const auto like = std::ranges::find(list, item.eventType, &Item::eventType);
    if (like == list.end()) {
        list.push_back(std::make_shared<Item>(item));
    } else {
        (*like)->amount = Numbers::SaturatingAdd((*like)->amount, item.amount);
    }
}

void AddConsumable(ConsumableItems& list, const ConsumableItem& item) {
    // Both type and amount type must match, so 3 rockets and 600 seconds of rockets stay two
    // items.
    const auto like =
        std::ranges::find_if(list, [&](const auto& held) { return held->Is(item.giftType, item.amountType); });
    if (like == list.end()) {
        // `Amount()` is already multiplied and the new item starts with `useMultiplier` off, so
        // the factor is not applied again.
        list.push_back(std::make_shared<ConsumableItem>(item.giftType, item.amountType, item.Amount()));
    } else {
        (*like)->SetAmount(Numbers::SaturatingAdd((*like)->Amount(), item.Amount()));
        // The sum is multiplied already.
        (*like)->useMultiplier = false;
    }
}

} // namespace

std::shared_ptr<Gift> Gift::Of(ConsumableItems items, CollectionInfo info) {
    const auto gift = std::make_shared<Gift>();
    gift->consumableItems = std::move(items);
    gift->collectionInfo = info;
    return gift;
}

void Gift::Describe(Fields& fields) {
    fields("collectionInfo", collectionInfo);
    fields("consumableItems", consumableItems);
    fields("avatars", avatars);
    fields("inGameEventTokens", inGameEventTokens);
    fields("inGameEventTokenMultipliers", inGameEventTokenMultipliers);
    if (fields.IsReading()) {
        // Null entries go right after reading, because later code dereferences the items without a
        // test.
        std::erase(consumableItems, nullptr);
        std::erase(avatars, nullptr);
        std::erase(inGameEventTokens, nullptr);
        std::erase(inGameEventTokenMultipliers, nullptr);
    }
}

GiftItems Gift::AllItems() const {
    return Joined(consumableItems, avatars, inGameEventTokens, inGameEventTokenMultipliers);
}

GiftItems Gift::CurrencyObjectItems() const {
    return mergedCurrencyObjectItems.value_or(Joined(consumableItems, inGameEventTokens, inGameEventTokenMultipliers));
}

void Gift::AddGiftItems(const GiftItems& items) {
    for (const auto& item : items) {
        if (item) {
            AddGiftItem(*item);
        }
    }
    ResetMergedLists();
}

void Gift::AddGiftItem(const IGiftItem& item) {
    if (const auto* consumable = item.As<ConsumableItem>()) {
        AddConsumable(consumableItems, *consumable);
    } else if (const auto* token = item.As<InGameEventToken>()) {
        AddEventItem(inGameEventTokens, *token);
    } else if (const auto* multiplier = item.As<InGameEventTokenMultiplier>()) {
        AddEventItem(inGameEventTokenMultipliers, *multiplier);
    } else if (const auto* avatar = item.As<CollectableAvatar>()) {
        // An avatar has no amount to grow, so a second one with the same id adds nothing.
        if (std::ranges::find(avatars, avatar->id, &CollectableAvatar::id) == avatars.end()) {
            avatars.push_back(std::make_shared<CollectableAvatar>(avatar->id));
        }
    }
}

void Gift::MergeSameGifts() {
    // The old merge must go first: `CurrencyObjectItems` would return it instead of joining the
    // current lists.
    ResetMergedLists();
    mergedCurrencyObjectItems = Extensions::MergeSameGifts(CurrencyObjectItems());
}

void Gift::Reset() {
    consumableItems.clear();
    avatars.clear();
    inGameEventTokens.clear();
    inGameEventTokenMultipliers.clear();
    ResetMergedLists();
}

} // namespace Gifts
