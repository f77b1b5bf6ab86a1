#pragma once

#include "engine/core/ordered_set.h"
#include "game/level/pieces/block.h"

class Animator;

/// A block that never moves. The `TurnBasedChecker` lets it spread over the bubbles beside it.
class Snow : public Block {
public:
    static float SpreadRadius();

    void Describe(Fields& fields) override;
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    void SetRigidbody(bool) override { Block::SetRigidbody(true); }
    /// Adds the bubbles that it could swallow: free ones that no goal wants.
    void CheckAround(OrderedSet<Ref<Unit>>& neighbourList) const;
    /// Grows in this direction over the picture of the bubble whose place it took.
    void SpawnWithAnimation(const Sprite& swallowed, Vec2 direction, float swallowedRotation);
    void PlayPopParticle() override;
    void PlayPopSound() override {}

protected:
    void OnDisable() override;

private:
    Ref<SpriteRenderer> unitInnerSpriteRenderer;
    Ref<Animator> animator;
};
