#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// A berry that loses its coatings one by one.
class Strawberry : public FragileBlock {
public:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
