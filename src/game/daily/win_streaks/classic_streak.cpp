/*
 * Turns the classic streak's count into pictures and boosters, and tells whether a lost level
 * would cost the streak. The picture lookups share one clamped access, while the booster list is
 * rebuilt from the current count when asked for.
 */
#include "game/daily/win_streaks/classic_streak.h"

#include "game/economy/inventory/inventory_system.h"
#include "game/level/loop/game_manager.h"

REGISTER_TYPE(ClassicStreak);

void StreakAssets::Describe(Fields& fields) {
    fields.Required("baseIcon", baseIcon);
    fields("items", items);
    fields.Required("miniIcon", miniIcon);
}

void ClassicStreak::Describe(Fields& fields) {
    WinStreakBase::Describe(fields);
    fields.Required("streakAssets", streakAssets);
}

bool ClassicStreak::IsBreakable() const {
    // A timer below 1 means that no voucher runs; a count of 0 leaves nothing to break.
    return StreakCount() >= 1 &&
           InventorySystem::Instance()->GetInventoryItemTimer(InventoryItemType::StreakVoucher) < 1;
}

const StreakAssets& ClassicStreak::AssetsAt(std::optional<int> count) const {
    // With four entries, an unset count or -1 reads entry 0, and 7 reads entry 3. The list needs
    // at least one entry.
    return streakAssets.at(std::clamp(count.value_or(0), 0, static_cast<int>(streakAssets.size()) - 1));
}

Sprite ClassicStreak::GetStreakMiniIcon(std::optional<int> count) const {
    return AssetsAt(count).miniIcon;
}

std::pair<Sprite, Sprite> ClassicStreak::GetStreakAssets(std::optional<int> count) const {
    const StreakAssets& assets = AssetsAt(count);
    return {assets.baseIcon, assets.items};
}

const std::vector<InventoryItemType>& ClassicStreak::GetStreakGifts() {
    static constexpr std::array GIFTS_BY_WIN = {InventoryItemType::HorizontalRocket, InventoryItemType::CrossRocket,
                                                InventoryItemType::Bomb};
    std::vector<InventoryItemType>& gifts = StreakGifts();
    // A count of 2 gives the two rockets, 0 an empty list. The count must stay within 0 to 3, the
    // array's length.
    gifts.assign(GIFTS_BY_WIN.begin(), GIFTS_BY_WIN.begin() + StreakCount());
    return gifts;
}

bool ClassicStreak::IsReadyToShownInCollectedObjectsField() const {
    const Ref<GameManager>& game = GameManager::Instance();
    return game && game->gameMode == GameMode::Classic && !game->IsGameStatusMatch(GameStatus::Success) &&
           HasEffectOnGameplay() && IsBreakable();
}
