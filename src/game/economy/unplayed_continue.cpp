/*
 * Holds the price of a bought continue in a single stored record, from Record or RecordBought
 * until Forget deletes it. GiveBack turns a record that is still there into a refund.
 */
#include "game/economy/unplayed_continue.h"

#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_items.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/stored_record.h"

namespace UnplayedContinue {

namespace {

void Refund(Gifts::ConsumableItemType type, int amount) {
    // A price may have only one of its parts: the one from RecordBought has 0 gold and 1 coupon,
    // so it credits a single ExtraMoves and no gold.
    if (amount > 0) {
        // Past the cap, as the spending was.
        GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(type, amount),
                                             CurrencyChangeSource::ContinuePanel, true, true);
    }
}

} // namespace

void Price::Describe(Fields& fields) {
    fields("gold", gold);
    fields("coupons", coupons);
}

void Record(Price price) {
    QZPlayerPrefs::SetRecord(PlayerprefKeys::unplayedContinue, price);
}

void RecordBought() {
    Record({.coupons = 1});
}

void Forget() {
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::unplayedContinue);
}

std::optional<Price> Owed() {
    return QZPlayerPrefs::GetRecord<Price>(PlayerprefKeys::unplayedContinue);
}

void GiveBack() {
    const std::optional<Price> price = Owed();
    // Comes before the refunds, so that a second call finds no price and pays nothing.
    Forget();
    if (!price) {
        return;
    }
    Refund(Gifts::ConsumableItemType::Gold, price->gold);
    Refund(Gifts::ConsumableItemType::ExtraMoves, price->coupons);
    // Refunded gold no longer counts as spent; a price in coupons alone leaves that total as it
    // is.
    if (price->gold > 0) {
        QZPlayerPrefs::Decrease(PlayerprefKeys::amountOfGoldSpent, price->gold);
    }
}

} // namespace UnplayedContinue
