/*
 * Declares a fragile block that adds only its pop effects.
 */
#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// A crate.
class Wood : public FragileBlock {
public:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
