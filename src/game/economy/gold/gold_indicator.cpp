/*
 * Shows the wallet's gold while enabled: it subscribes to the shown count, fills in the current
 * number once, and unsubscribes when disabled. A click opens the store.
 */
#include "game/economy/gold/gold_indicator.h"

#include "engine/ui/image.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/store_visits.h"
#include "game/foundation/extensions/labels.h"

using namespace Gifts;

REGISTER_TYPE(GoldIndicator);

void GoldIndicator::OnEnable() {
    CurrencyIndicator::OnEnable();
    const auto& wallet = CurrencySystem::Instance();
    wallet->OnGoldCountChanged.Subscribe(this, &GoldIndicator::SetGoldCountText);
    const bool isGoldFlying = CurrencyObjectController::Instance()->CheckGiftItemIsMuted(
        ConsumableItemType::Gold, ConsumableItemAmountType::CountBased);
    // While gold is flying, the last shown number is used, so that the count-up still has
    // something to add when it lands.
    SetGoldCountText(isGoldFlying ? wallet->GetLastShownGoldCount() : wallet->GetGoldCount());
}

void GoldIndicator::OnDisable() {
    CurrencyIndicator::OnDisable();
    // The wallet may already be destroyed, for instance at shutdown.
    if (const auto& wallet = CurrencySystem::Instance()) {
        wallet->OnGoldCountChanged.Unsubscribe(this);
    }
}

void GoldIndicator::SetGoldCountText(int value) {
    // With 500 gold and a stored reward of 50 it reads 450; a reward above the value reads 0.
    SetText(Extensions::ToString(std::max(0, value - LevelCoinRewardItem::StoredAmount()), true));
}

Sprite GoldIndicator::GetGoldIcon() const {
    return icon->GetSprite();
}

void GoldIndicator::OnClickAction() {
    using enum InAppStore::StoreOpeningSource;
    Economy::OpenStoreFromCounter({GoldIndicatorMenu, GoldIndicatorGamePlay});
}
