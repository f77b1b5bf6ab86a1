#pragma once

#include "game/level/pieces/colored/color_unit.h"

/// A balloon that bursts at a pop of its own colour beside it.
class BalloonColorful : public ColorUnit, public IAffectedByNeighbour {
public:
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    bool IsMovingToGoalListener() const override { return false; }
    void NeighbourPopped(UnitColor checkColor) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
