#pragma once

#include "game/level/pieces/block.h"

// NOT BUILT YET
/// A piece that is a string of hinged parts between two anchors.
class LinkedUnit : public Block {
public:
    /// An inactive one hangs still.
    void SetRigidbodyState(bool isActive) {}
    Vec2 FirstPiecePosition() const { return node->Position(); }
    Vec2 LastPiecePosition() const { return node->Position(); }
};
