#pragma once

#include <string>
#include <vector>

namespace LevelEditor {
class LevelGenerator;
}

/// What keeps a level from being played or won, in words for its author. The asset check asks this of every level.
std::vector<std::string> FindLevelFaults(const LevelEditor::LevelGenerator& level);
