#pragma once

#include "game/level/pieces/blocks/splitting/splitting_ball.h"

/// A ball of wool that falls apart into smaller ones.
class WoolBall : public SplittingBall {
public:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
