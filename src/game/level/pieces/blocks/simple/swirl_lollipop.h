#pragma once

#include "game/level/pieces/blocks/simple/shrinking_block.h"

/// A sweet that loses a ring to each booster or power-up. It pops with no lives left, not with one.
class SwirlLollipop : public ShrinkingBlock {
public:
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
