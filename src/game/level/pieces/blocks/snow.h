#pragma once

#include "engine/core/ordered_set.h"
#include "game/foundation/constants.h"
#include "game/level/pieces/block.h"

// NOT BUILT YET
/// A block that spreads over the bubbles beside it.
class Snow : public Block {
public:
    static float SpreadRadius() { return Constants::BUBBLE_OVERLAP_RADIUS * 0.75f; }

    /// Adds the bubbles that it could swallow.
    void CheckAround(OrderedSet<Ref<Unit>>& neighbourList) const {}
    void SpawnWithAnimation(const Sprite& swallowed, Vec2 direction, float swallowedRotation) {}
};
