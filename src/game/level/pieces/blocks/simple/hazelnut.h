#pragma once

#include "game/level/pieces/block.h"

/// A nut, which only boosters and power-ups crack.
class Hazelnut : public Block {
public:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
