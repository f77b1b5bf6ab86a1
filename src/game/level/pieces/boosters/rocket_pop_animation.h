#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/level/pieces/unit_identity.h"

/// The small rockets that race along the lines which a rocket has cleared. It returns to its pool a second after them.
class RocketPopAnimation : public Component {
public:
    void Describe(Fields& fields) override;

    Routine PlayPopAnimation(BoosterType type, Vec2 start, float distance, float duration);

private:
    Ref<SpriteRenderer> leftRocket;
    Ref<SpriteRenderer> rightRocket;
    Ref<SpriteRenderer> upRocket;
    Ref<SpriteRenderer> downRocket;
};
