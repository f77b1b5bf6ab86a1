/*
 * Gives rewards their described fields, amount text, icon and place in sorted lists. Consumables
 * look up icon and priority in the economy's data by `giftType`, and work out their amount on each
 * call from the raw number and the current multipliers. Event items share a base that derives icon
 * and order from the event type. The level coin item keeps no amount of its own but reads and
 * writes one stored preference, so every instance shows the same number.
 */
#include "game/economy/gifts/gift_items.h"

#include "engine/core/numbers.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/neighbours.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/startup/remote/multipliers.h"

REGISTER_TYPE(Gifts::ConsumableItem);
REGISTER_TYPE(Gifts::CollectableAvatar);
REGISTER_TYPE(Gifts::InGameEventToken);
REGISTER_TYPE(Gifts::InGameEventTokenMultiplier);
REGISTER_TYPE(Gifts::EnvironmentItemBuilder);
REGISTER_TYPE(Gifts::LevelCoinRewardItem);

namespace Gifts {

namespace {

// These set the bands of the sort order. An event type of value 1 sorts at 2000 and its multiplier
// at 2001, while value 2 gives 4000, behind the environment builders.
constexpr int TIME_BASED_PRIORITY = 100;
constexpr int AVATAR_PRIORITY = 1000;
constexpr int PRIORITY_PER_EVENT_TYPE = 2000;
constexpr int ENVIRONMENT_BUILDER_PRIORITY = 3000;

// Can be null, which the callers here allow for.
std::shared_ptr<ConsumableItemData> DataOf(const ConsumableItem& item) {
    return GameEconomy::Instance()->GetConsumableItemData(item.giftType);
}

} // namespace

void CollectionInfo::Describe(Fields& fields) {
    fields("source", source);
    fields("chestMaterial", chestMaterial);
    fields("chestColor", chestColor);
    fields("chestTexture", chestTexture);
    fields("chestLock", chestLock);
    fields("boxType", boxType);
}

std::shared_ptr<ConsumableItem> ConsumableItem::Counted(ConsumableItemType type, int count) {
    return std::make_shared<ConsumableItem>(type, ConsumableItemAmountType::CountBased, count);
}

std::shared_ptr<ConsumableItem> ConsumableItem::Timed(ConsumableItemType type, int seconds) {
    return std::make_shared<ConsumableItem>(type, ConsumableItemAmountType::TimeBased, seconds);
}

void ConsumableItem::Describe(Fields& fields) {
    fields("giftType", giftType);
    fields("amountType", amountType);
    fields("amount", amount);
}

int ConsumableItem::Amount() const {
    // Durations are not multiplied, except those of power-ups.
    if (!useMultiplier || (IsTimeBased() && !IsPowerUp())) {
        return amount;
    }
    // A factor of 0 means that power-ups have none of their own and use the general one. With 0
    // and 1.5, a power-up amount of 10 becomes 15; with 2 and 1.5 it becomes 20.
    const bool hasOwnFactor = IsPowerUp() && *Multipliers::freeSCSourcesMultiplier != 0;
    const float factor = hasOwnFactor ? *Multipliers::freeSCSourcesMultiplier : *Multipliers::freeHCSourcesMultiplier;
    // The lower bound keeps a small reward from vanishing: 1 at a factor of 0.2 still gives 1. It
    // also turns any negative amount into 1, so a price must keep `useMultiplier` off.
    return std::max(1, Numbers::ToInt(static_cast<float>(amount) * factor));
}

std::string ConsumableItem::AmountString() const {
    // Both branches format `Amount()`, the same number that `Collect` grants.
    if (IsTimeBased()) {
        return Extensions::GetTimeBasedStr(Amount());
    }
    return Extensions::GetCountBasedStr(Amount(), giftType == ConsumableItemType::Gold ? "" : "x");
}

Sprite ConsumableItem::GetIconSprite(bool isMiniIcon, bool withOutline) const {
    const auto data = DataOf(*this);
    if (!data) {
        return {};
    }
    // The mini icon comes first, so `withOutline` has no effect on it.
    if (isMiniIcon) {
        return data->miniIcon;
    }
    return withOutline ? data->icon_Main : data->icon_WithOut_Outline;
}

int ConsumableItem::SortPriority() const {
    const auto data = DataOf(*this);
    // Without data a counted item gets 99, just under the timed band, and a timed one 199.
    const int priority = data ? data->priority : TIME_BASED_PRIORITY - 1;
    return priority + (IsTimeBased() ? TIME_BASED_PRIORITY : 0);
}

bool ConsumableItem::IsGiftTypeAvailable() const {
    // Only power-ups depend on the player's progress here; other types are available at once.
    return !IsPowerUp() || Economy::IsPowerUpIntroduced(Extensions::ToInventoryItemType(giftType));
}

bool ConsumableItem::IsPreLevelBooster() const {
    // Relies on the enum order, with both ends included.
    return giftType >= ConsumableItemType::HorizontalRocket && giftType <= ConsumableItemType::Bomb;
}

bool ConsumableItem::IsPowerUp() const {
    return giftType >= ConsumableItemType::PopOne && giftType <= ConsumableItemType::Shuffle;
}

bool ConsumableItem::IsSilent() const {
    // The marker is on the economy's data, not on this item. Missing data casts to null, so such
    // an item is not silent.
    return dynamic_cast<const ISilentItem*>(DataOf(*this).get()) != nullptr;
}

void CollectableAvatar::Describe(Fields& fields) {
    fields("id", id);
}

int CollectableAvatar::SortPriority() const {
    return AVATAR_PRIORITY;
}

void InGameEventItem::Describe(Fields& fields) {
    fields("eventType", eventType);
    fields("amount", amount);
}

std::string InGameEventItem::AmountString() const {
    return Extensions::GetCountBasedStr(amount);
}

Sprite InGameEventItem::GetIconSprite(bool, bool) const {
    return Economy::TokenIconOf(eventType);
}

int InGameEventItem::SortPriority() const {
    // Multiplying as a double keeps a large event type from overflowing an int in the product.
    return Numbers::ToInt(static_cast<double>(eventType) * PRIORITY_PER_EVENT_TYPE);
}

void InGameEventTokenMultiplier::Describe(Fields& fields) {
    InGameEventItem::Describe(fields);
    fields("duration", duration);
}

std::string InGameEventTokenMultiplier::GetDurationStr() const {
    return Extensions::GetTimeBasedStr(duration);
}

void EnvironmentItemBuilder::Describe(Fields& fields) {
    fields("type", type);
    fields("overridden", overridden);
}

int EnvironmentItemBuilder::SortPriority() const {
    return ENVIRONMENT_BUILDER_PRIORITY;
}

void EnvironmentItemBuilder::ChangeType(Type targetType) {
    // The flag is set even when the type stays the same, so it records that a choice was made, not
    // that something changed.
    type = targetType;
    overridden = true;
}

std::string BonusLevelScoreItem::AmountString() const {
    return Extensions::GetCountBasedStr(amount);
}

Sprite BonusLevelScoreItem::GetIconSprite(bool, bool) const {
    return UserDataController::Instance()->bonusLevelsScoreIcon;
}

bool BonusLevelScoreItem::IsReadyToShownInCollectedObjectsField() const {
    return UserDataController::Instance()->IsBonusModeActive();
}

void LevelCoinRewardItem::Describe(Fields& fields) {
    fields.AssetOnly("icon", icon);
}

// Static, so the amount can be read without an item at hand.
int LevelCoinRewardItem::StoredAmount() {
    return QZPlayerPrefs::GetInt(PlayerprefKeys::cachedLevelGoldReward);
}

// Replaces the stored number and does not add to it. After writing 0,
// `IsReadyToShownInCollectedObjectsField` is false for every instance.
void LevelCoinRewardItem::SetAmount(int value) {
    QZPlayerPrefs::SetInt(PlayerprefKeys::cachedLevelGoldReward, value);
}

} // namespace Gifts
