#pragma once

#include "engine/core/named_enum.h"

/// The game server's currencies. Lives have none.
NAMED_ENUM(CurrencyID, Gold = 1, HorizontalRocketCountBased, HorizontalRocketTimeBased, CrossRocketCountBased,
           CrossRocketTimeBased, BombCountBased, BombTimeBased, PopOneCountBased, PopOneTimeBased, PopAreaCountBased,
           PopAreaTimeBased, ShuffleCountBased, ShuffleTimeBased, ExtraMovesCountBased, ExtraMovesTimeBased,
           StreakVoucherCountBased, StreakVoucherTimeBased, RewardMultiplierCountBased, RewardMultiplierTimeBased);
