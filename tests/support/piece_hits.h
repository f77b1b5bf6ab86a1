#pragma once

#include "support/piece_test.h"

/// What hits do to one piece. The table is in piece_hit_table.cpp; tests/journeys/piece_hits_test.cpp plays it.
struct PieceHits {
    /// In `lives`: the hit takes the piece off the field.
    static constexpr int GONE = -1;

    std::string unitID;
    /// The lives after each hit in turn; 0 for a piece that has none.
    std::vector<int> lives;
    /// Whether a red group that pops beside it is such a hit.
    bool isHitByNeighbours = false;
    /// What its goal has gained after all these hits. The goal is for the piece itself, unless `goalID` names another.
    int points = 1;
    std::string goalID;
    bool canBeLocked = true;
    /// The lives after a turn in which it lost none, if a turn's end changes them.
    std::optional<int> livesAfterIdleTurn;
    /// What a level would give it when it is placed.
    std::vector<std::string> relatedIDs;
    std::string customData;
};

const std::vector<PieceHits>& PieceHitTable();
/// The kinds that have no row, because they are what does the hitting or have tests of their own.
const std::vector<UnitType>& KindsWithoutHitRow();
