#pragma once

#include "game/level/pieces/blocks/simple/shrinking_block.h"

/// A bush that is trimmed with each hit.
class Bush : public ShrinkingBlock, public IAffectedByNeighbour {
public:
    void NeighbourPopped(UnitColor) override { TakeTouchHit(); }
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
