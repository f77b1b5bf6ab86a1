#pragma once

#include "game/level/pieces/blocks/splitting/splitting_ball.h"

/// A beach ball that splits into smaller ones.
class BeachBall : public SplittingBall {
public:
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
