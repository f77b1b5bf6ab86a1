#include "game/economy/unplayed_continue.h"

#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_items.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/stored_record.h"

namespace UnplayedContinue {

namespace {

struct Price {
    void Describe(Fields& fields) {
        fields("gold", gold);
        fields("coupons", coupons);
    }

    int gold = 0;
    int coupons = 0;
};

void Refund(Gifts::ConsumableItemType type, int amount) {
    if (amount > 0) {
        // Past the cap, as the spending was.
        GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(type, amount),
                                             CurrencyChangeSource::ContinuePanel, true, true);
    }
}

} // namespace

void Record(int gold, int coupons) {
    QZPlayerPrefs::SetRecord(PlayerprefKeys::unplayedContinue, Price{.gold = gold, .coupons = coupons});
}

void Forget() {
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::unplayedContinue);
}

void GiveBack() {
    const std::optional<Price> price = QZPlayerPrefs::GetRecord<Price>(PlayerprefKeys::unplayedContinue);
    Forget();
    if (!price) {
        return;
    }
    Refund(Gifts::ConsumableItemType::Gold, price->gold);
    Refund(Gifts::ConsumableItemType::ExtraMoves, price->coupons);
    if (price->gold > 0) {
        QZPlayerPrefs::Decrease(PlayerprefKeys::amountOfGoldSpent, price->gold);
    }
}

} // namespace UnplayedContinue
