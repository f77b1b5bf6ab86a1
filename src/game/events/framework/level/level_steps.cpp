/*
 * Finds a game mode's entry in the list of ModeLevels; the first match wins, and null means the
 * mode has none.
 */
#include "game/event_face/level_steps.h"

namespace InGameEvents::LevelSteps {

const ModeLevels* LevelsOfMode(GameMode mode) {
    const std::vector<ModeLevels>& all = All<ModeLevels>();
    const auto found = std::ranges::find(all, mode, &ModeLevels::mode);
    return found == all.end() ? nullptr : &*found;
}

} // namespace InGameEvents::LevelSteps
