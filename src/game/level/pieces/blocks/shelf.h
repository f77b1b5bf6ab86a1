#pragma once

#include "game/level/pieces/blocks/multi_color_unit.h"

/// Two rows of cupcakes. A group that pops beside it takes any one of its colour.
class Shelf : public MultiColorUnit {
public:
    int GoalScore() const override { return Lives(); }

private:
    Vec2 PiecePosition(int count, int index) const override;
    Sprite PieceSprite(UnitColor color) const override;
    int NeighbourReach() const override { return 0; }
};
