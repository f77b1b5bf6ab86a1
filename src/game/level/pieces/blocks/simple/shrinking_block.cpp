/*
 * Fits the circle collider to half the sprite's longer side, except after the game is finished.
 */
#include "game/level/pieces/blocks/simple/shrinking_block.h"

#include "engine/physics/colliders.h"
#include "game/level/loop/game_manager.h"

void ShrinkingBlock::SetLives(int value) {
    if (GameManager::Instance()->IsGameFinished()) {
        lives = value;
        return;
    }
    Block::SetLives(value);
    // Comes after Block::SetLives, so it measures the new stage.
    UpdateColliderSize();
}

void ShrinkingBlock::UpdateColliderSize() {
    const Vec2 size = unitMainSpriteRenderer->Size();
    unitCollider.As<CircleCollider>()->SetRadius(std::max(size.x, size.y) / 2);
}
