#pragma once

#include "engine/core/named_enum.h"
#include "game/foundation/game_mode.h"

/// Flags of the level's state. `Starting` and `Finished` are only ever implied by another flag.
NAMED_ENUM(GameStatus, Starting = 2, Playing = 4, Pause = 8, WaitingForFinish = 16, Finished = 32,
           StartAnimationPlaying = 64, WinStreakAnimationPlaying = 128, SpawningInventoryItems = 256,
           DisplayingObjectives = 512, DisplayingGuide = 1024, Fail = 2048, Leaving = 4096, Success = 8192,
           GameComboAnimationPlaying = 16384, WinAnimationPlaying = 32768, PopAllUnits = 65536, Menu = 131072,
           ZorphDuelLabelAnimationPlaying = 262144);
FLAG_OPERATORS(GameStatus);

/// The stages of the win sequence.
inline constexpr GameStatus FINISH_ANIMATIONS =
    GameStatus::GameComboAnimationPlaying | GameStatus::WinAnimationPlaying | GameStatus::PopAllUnits;

/// A single flag together with those that it implies. A combination stays as it is.
GameStatus WithImpliedFlags(GameStatus status);
/// The names of the flags in ascending order, as in "Starting, StartAnimationPlaying"; "0" for none.
std::string ToString(GameStatus status);
