#pragma once

#include "game/level/pieces/blocks/splitting/splitting_block.h"

/// A cookie, which only boosters and power-ups break into smaller ones.
class Cookie : public SplittingBlock {
public:
    void Reset() override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

protected:
    void PlaySplitEffects() override;
};
