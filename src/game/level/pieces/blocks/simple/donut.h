/*
 * Adds an inner sprite to a fragile block, shown or hidden when its lives are set from a unit.
 */
#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// A donut that loses its filling first.
class Donut : public FragileBlock {
public:
    void Describe(Fields& fields) override;
    using Block::SetLives;
    void SetLives(const std::shared_ptr<GameUnit>& gameUnit) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

private:
    Ref<SpriteRenderer> unitInnerSpriteRenderer;
};
