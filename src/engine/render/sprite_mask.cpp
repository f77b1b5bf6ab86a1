/*
 * Describes a mask's range and tests whether a sort key lies in it.
 */
#include "engine/render/sprite_mask.h"

#include "engine/core/fields.h"

REGISTER_TYPE(SpriteMask);

void SpriteMask::Describe(Fields& fields) {
    SpriteRenderer::Describe(fields);
    fields("frontSortingLayer", frontLayer);
    fields("frontSortingOrder", frontOrder);
    fields("backSortingLayer", backLayer);
    fields("backSortingOrder", backOrder);
}

bool SpriteMask::Reaches(SortKey key) const {
    // With a back of layer 0, order 2 and a front of layer 0, order 5, orders 3 to 5 are reached.
    const bool isAboveBack = !backLayer.id || key > SortKey{*backLayer.id, backOrder};
    return isAboveBack && (!frontLayer.id || key <= SortKey{*frontLayer.id, frontOrder});
}
