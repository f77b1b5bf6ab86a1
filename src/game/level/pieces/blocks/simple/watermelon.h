#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// A melon that is cut open and then eaten slice by slice.
class Watermelon : public FragileBlock {
public:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
