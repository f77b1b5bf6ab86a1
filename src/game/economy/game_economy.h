#pragma once

#include "game/economy/currency_change_source.h"
#include "game/economy/currency_id.h"
#include "game/economy/gifts/consumable_item_data.h"
#include "game/economy/gifts/gift.h"

/// The one road by which the player's holdings change. Spending is the grant of a negative count:
///
///     GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Life, -1),
///     source);
class GameEconomy : public SingletonScriptableObject<GameEconomy> {
public:
    using ItemKind = std::pair<Gifts::ConsumableItemType, Gifts::ConsumableItemAmountType>;

    void Describe(Fields& fields) override;

    /// Null for a type that this build does not know.
    std::shared_ptr<Gifts::ConsumableItemData> GetConsumableItemData(Gifts::ConsumableItemType type) const;
    /// Both throw std::out_of_range for what is no currency of the server: lives, and timed gold.
    static CurrencyID GetCurrencyID(Gifts::ConsumableItemType type, Gifts::ConsumableItemAmountType amountType);
    static ItemKind GetConsumableItemType(CurrencyID currencyID);

    /// `updateCloud` hints an upload of the balances; `forceIncrease` passes the caps of gold and inventory.
    void CollectItem(const std::shared_ptr<Gifts::IGiftItem>& item, CurrencyChangeSource source,
                     bool updateCloud = true, bool forceIncrease = false);
    /// Grants any list of items as one batch.
    template <class Items>
    void CollectItems(const Items& items, CurrencyChangeSource source, bool updateCloud = true,
                      bool forceIncrease = false) {
        CollectBatch({items.begin(), items.end()}, source, updateCloud, forceIncrease);
    }
    /// Sets a balance outright.
    void SetItemCount(Gifts::ConsumableItemType itemType, Gifts::ConsumableItemAmountType amountType, int amount,
                      CurrencyChangeSource source);

private:
    void CollectBatch(const Gifts::GiftItems& items, CurrencyChangeSource source, bool updateCloud, bool forceIncrease);

    std::vector<std::shared_ptr<Gifts::ConsumableItemData>> itemDatas;
};
