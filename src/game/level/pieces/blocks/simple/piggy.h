#pragma once

#include "game/level/pieces/block.h"

/// A piggy bank, which only boosters and power-ups smash.
class Piggy : public Block {
public:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
