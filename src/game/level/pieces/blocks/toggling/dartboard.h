#pragma once

#include "game/level/pieces/blocks/toggling/turn_block.h"

class Animator;

/// Turns over after each turn, and can be hit only while it shows its face.
class Dartboard : public TurnBlock {
public:
    void Describe(Fields& fields) override;
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void OnTurnComplete() override;
    using Block::SetLives;
    void SetLives(const std::shared_ptr<GameUnit>& gameUnit) override { lives = gameUnit->unitDefaultLives; }
    void PlayPopParticle() override;
    void PlayPopSound() override;

private:
    Ref<Animator> animator;
    Ref<SpriteRenderer> innerSpriteRenderer;
};
