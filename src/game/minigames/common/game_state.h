#pragma once

#include "engine/core/named_enum.h"

namespace MiniGames::Common {

/// The state of a mini-game, as flags: a lost level that the player left is `Lose | GameEnded`.
NAMED_ENUM(GameState, None = 0, Passive = 1, Starting = 2, Playing = 4, ReadyToPlay = 8, NotComplete = 16, Win = 32,
           Complete = 64, Lose = 128, AnimationOnPlay = 256, Paused = 512, GameEnded = 1024);
FLAG_OPERATORS(GameState);

/// True when the two share a bit.
inline bool Contains(GameState state, GameState bits) {
    return (static_cast<int>(state) & static_cast<int>(bits)) != 0;
}

} // namespace MiniGames::Common
