#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// A block that changes its state at the end of each turn.
class TurnBlock : public FragileBlock {
public:
    bool IsTargetable() const override { return waitingDamage < Durability(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// A locked block keeps its state, as does one out of view.
    bool CanToggle() const { return IsUnlocked() && IsVisible(); }
};
