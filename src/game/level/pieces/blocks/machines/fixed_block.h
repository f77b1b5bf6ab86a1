#pragma once

#include "game/level/pieces/block.h"

/// A block that stands where the level puts it, pinned or not, and is drawn from the parts of its prefab.
class FixedBlock : public Block {
public:
    using Block::SetLives;
    void SetLives(int value) override { lives = std::max(value, 0); }
    void SetRigidbody(bool) override { Block::SetRigidbody(true); }
    void SetSortingLayer(std::string_view) override {}

protected:
    /// Whether a hit gets through. If not, it has taken a lock, or the game is over and it is called off.
    bool AcceptsHit(PopResource popResource);
    /// For a block whose size comes from the level. Its locks take that size too.
    void SetColliderBox(Vec2 center, Vec2 size);
};
