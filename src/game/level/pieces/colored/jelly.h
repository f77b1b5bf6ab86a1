#pragma once

#include "game/level/pieces/colored/color_unit.h"

/// An obstacle that gives way to a pop of its own colour beside it.
class Jelly : public ColorUnit, public IAffectedByNeighbour {
public:
    bool IsMovingToGoalListener() const override { return false; }
    void NeighbourPopped(UnitColor checkColor) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;
};
