#pragma once

#include "baker/levels/scene_json.h"

namespace baker::levels {

/// All that is derived from one level file.
struct Level {
    /// As the game's `LevelRank` counts.
    int rank = 0;
    int moves = 0;
    double difficulty = 0;
    /// As the level table lists them.
    Json goals = Json::array();
    /// As the scene holds them: the goals, and the spawner of each zone.
    Json goalPacks = Json::array();
    Json spawners = Json::array();
    Json scene;
};

/// Throws for a file that is wrong, naming the line.
Level CompileLevel(const Entry& file, int number, const Entry& namedShapes);

} // namespace baker::levels
