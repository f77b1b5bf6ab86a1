#pragma once

#include "game/level/pieces/blocks/multi_color_unit.h"

/// A pole with a stack of rings, which come off from the top.
class RingToss : public MultiColorUnit {
private:
    Vec2 PiecePosition(int count, int index) const override;
    Sprite PieceSprite(UnitColor color) const override;
    int NeighbourReach() const override { return 1; }
    /// A chain that hangs from it breaks with the first ring.
    void OnPieceTaken() override { OnPopActionStart(); }
};
