#pragma once

#include "game/economy/gifts/gift_items.h"
#include "game/foundation/catalog.h"

namespace Gifts {

/// A bundle of rewards, held by `shared_ptr`. Reading a catalog's gift does not copy it: a change to its items lasts
/// for the run.
///
///     {collectionInfo: {source: Chest}, consumableItems: [{giftType: Gold, amount: 100}]}
class Gift : public Object {
public:
    using ItemTypeFilter = Gifts::ItemTypeFilter;

    /// A gift of these very items.
    static std::shared_ptr<Gift> Of(ConsumableItems items, CollectionInfo info = {});

    void Describe(Fields& fields) override;

    /// Consumables, avatars, tokens and token multipliers, in that order. The list is new, its items are the gift's.
    virtual GiftItems AllItems() const;
    /// The items that fly to a counter: all but the avatars.
    virtual GiftItems CurrencyObjectItems() const;
    /// A gift without collection info is a loose one.
    CollectionSource Source() const { return collectionInfo ? collectionInfo->source : CollectionSource::Unpacked; }

    /// Adds copies, or grows the like items that are there. Multipliers are applied here, once.
    void AddGiftItems(const GiftItems& items);
    /// From now until the next change, `CurrencyObjectItems` gives copies in which like items are merged.
    void MergeSameGifts();
    void ResetMergedLists() { mergedCurrencyObjectItems.reset(); }
    /// Removes every item.
    void Reset();

    std::optional<CollectionInfo> collectionInfo;
    ConsumableItems consumableItems;
    std::vector<std::shared_ptr<CollectableAvatar>> avatars;
    std::vector<std::shared_ptr<InGameEventToken>> inGameEventTokens;
    std::vector<std::shared_ptr<InGameEventTokenMultiplier>> inGameEventTokenMultipliers;

private:
    void AddGiftItem(const IGiftItem& item);

    std::optional<GiftItems> mergedCurrencyObjectItems;
};

/// One gift for each step or rank of a reward table.
class ClassicGiftCollection : public Collection<std::shared_ptr<Gift>> {};

} // namespace Gifts
