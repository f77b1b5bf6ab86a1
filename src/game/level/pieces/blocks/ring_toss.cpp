/*
 * Stacks the rings in one column and fetches their sprites by colour.
 */
#include "game/level/pieces/blocks/ring_toss.h"

#include "game/level/pieces/catalogs/color_catalog.h"

namespace {

constexpr float RING_HEIGHT = 0.25f;
constexpr float BASE_HEIGHT = -0.75f;

} // namespace

REGISTER_TYPE(RingToss);

// Index 0 is on top: of three rings it sits at 0, and index 2 at -0.5.
Vec2 RingToss::PiecePosition(int count, int index) const {
    return {0, BASE_HEIGHT + static_cast<float>(count - index) * RING_HEIGHT};
}

Sprite RingToss::PieceSprite(UnitColor color) const {
    return ColorCatalog::Instance()->GetRingTossSprite(color);
}
