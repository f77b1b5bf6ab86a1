#pragma once

#include "game/level/pieces/block.h"

/// A brick, which only boosters and power-ups break.
class Lego : public Block {
public:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
