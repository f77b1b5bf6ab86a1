#pragma once

#include "game/level/pieces/block.h"

/// A block that also takes a hit when a group of any colour pops beside it.
class FragileBlock : public Block, public IAffectedByNeighbour {
public:
    void NeighbourPopped(UnitColor) override { TakeTouchHit(); }
};
