#pragma once

#include "game/level/pieces/unit_identity.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace LevelEditor {
class LevelGenerator;
}

/// What keeps a level from being played or won, in words for its author. The asset check asks this of every level.
std::vector<std::string> FindLevelFaults(const LevelEditor::LevelGenerator& level);

/// Which kinds of piece the numbered levels use, by placing them, dropping them or asking for them.
class KindCensus {
public:
    /// The variants of a level count as one, and watery levels not at all.
    void Count(const LevelEditor::LevelGenerator& level);
    /// The kinds that can be placed and that fewer than two levels use.
    std::set<UnitType> RareKinds() const;

private:
    std::map<UnitType, std::set<int>> levelsOfKind;
};
