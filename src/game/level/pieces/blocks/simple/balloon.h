#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// Bursts at the first hit. Cannons shoot them.
class Balloon : public FragileBlock {
public:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
