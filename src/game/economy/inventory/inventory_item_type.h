#pragma once

#include "engine/core/named_enum.h"

/// The three pre-level boosters, the three power-ups, and the rest of what the inventory holds. The numbers are stored.
NAMED_ENUM(InventoryItemType, HorizontalRocket, CrossRocket, Bomb, PopOne, PopArea, Shuffle, ExtraMoves, StreakVoucher,
           RewardMultiplier);

constexpr bool IsPreLevelBooster(InventoryItemType type) {
    return type <= InventoryItemType::Bomb;
}

constexpr bool IsPowerUp(InventoryItemType type) {
    return type >= InventoryItemType::PopOne && type <= InventoryItemType::Shuffle;
}
