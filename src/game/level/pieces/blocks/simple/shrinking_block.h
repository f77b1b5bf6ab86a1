#pragma once

#include "game/level/pieces/block.h"

/// A round block whose collider follows the picture of each life stage.
class ShrinkingBlock : public Block {
public:
    using Block::SetLives;
    void SetLives(int value) override;

private:
    void UpdateColliderSize();
};
