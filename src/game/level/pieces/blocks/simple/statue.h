#pragma once

#include "game/level/pieces/block.h"

/// A stone head, which only boosters and power-ups chip.
class Statue : public Block {
public:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
