// How each kind of reward reaches the player's balances.
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/gifts/gift_items.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/event_face/events.h"
#include "game/server/services/avatar_service.h"
#include "game/server/transport/zub_zorph_services.h"

namespace Gifts {

namespace {

// The amount type decides before the sign does: timed lives go to the infinity time, and only
// counted ones are added or taken.
void CollectLives(const ConsumableItem& item, CurrencyChangeSource source) {
    const auto& lives = LifeSystem::Instance();
    const int amount = item.Amount();
    if (item.IsTimeBased()) {
        lives->AddInfinityTime(amount, source);
    } else if (amount >= 1) {
        lives->IncreaseLifeCount(amount, source);
    } else {
        // Counts of 0 and below get here, so a price of -3 becomes a decrease of 3.
        lives->DecreaseLifeCount(-amount, source);
    }
}

// Call it only for types that pass `IsInventoryItem`. The mapping answers `HorizontalRocket` for
// others, and the wrong item would change.
void CollectInventoryItem(const ConsumableItem& item, const GiftGrant& grant) {
    const auto& inventory = InventorySystem::Instance();
    const InventoryItemType type = Extensions::ToInventoryItemType(item.giftType);
    const int amount = item.Amount();
    if (item.IsTimeBased()) {
        inventory->AddInfinityTime(type, static_cast<float>(amount), grant.source);
    } else if (amount >= 1) {
        inventory->IncreaseInventoryItem(type, amount, grant.source, grant.updateCloud, grant.forceIncrease);
    } else {
        inventory->DecreaseInventoryItem(type, -amount, grant.source, grant.updateCloud);
    }
}

} // namespace

// The amounts handed over come from `Amount()`, so multipliers count. A type that is neither gold,
// life nor inventory item is ignored.
void ConsumableItem::Collect(const std::shared_ptr<IGiftItem>& self, const GiftGrant& grant) const {
    if (giftType == ConsumableItemType::Gold) {
        CurrencySystem::Instance()->AddGold(Amount(), grant.source, grant.updateCloud, grant.forceIncrease);
    } else if (giftType == ConsumableItemType::Life) {
        CollectLives(*this, grant.source);
    } else if (Extensions::IsInventoryItem(giftType)) {
        CollectInventoryItem(*this, grant);
    }
}

void CollectableAvatar::Collect(const std::shared_ptr<IGiftItem>& self, const GiftGrant& grant) const {
    // The claim takes a list, here with this one avatar.
    ZubZorphServices::AvatarService().ClaimAvatar({{id, grant.source, displayingPriority}});
}

void InGameEventToken::Collect(const std::shared_ptr<IGiftItem>& self, const GiftGrant& grant) const {
    // Passes on the shared token itself, not a copy. The static cast is unchecked and relies on
    // `self` being this very item.
    InGameEvents::Events::CollectTokenFromGift(std::static_pointer_cast<InGameEventToken>(self));
}

} // namespace Gifts
