/*
 * Expands a single status flag to the flags it implies, and turns a set of flags into text for
 * reading.
 */
#include "game/level/loop/game_status.h"

#include <fmt/format.h>

GameStatus WithImpliedFlags(GameStatus status) {
    using enum GameStatus;
    switch (status) {
    case StartAnimationPlaying:
    case WinStreakAnimationPlaying:
    case SpawningInventoryItems:
    case DisplayingObjectives:
    case DisplayingGuide:
    case ZorphDuelLabelAnimationPlaying:
        return status | Starting;
    case Fail:
    case Success:
        return status | Finished;
    // Leaving counts as a fail too, so 4096 becomes 4096 + 2048 + 32 = 6176.
    case Leaving:
        return status | Fail | Finished;
    case GameComboAnimationPlaying:
    case WinAnimationPlaying:
    case PopAllUnits:
        return status | Success | Finished;
    // Combinations land here because the cases match single flags exactly, as do flags that imply
    // nothing, such as Playing.
    default:
        return status;
    }
}

std::string ToString(GameStatus status) {
    std::vector<std::string> names;
    for (const GameStatus flag : EnumValues<GameStatus>()) {
        if (HasAnyFlag(status, flag)) {
            names.push_back(EnumName(flag));
        }
    }
    return names.empty() ? "0" : fmt::format("{}", fmt::join(names, ", "));
}
