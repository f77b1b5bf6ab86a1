/*
 * Centres the pieces in two rows and fetches their sprites by colour.
 */
#include "game/level/pieces/blocks/shelf.h"

#include "game/level/pieces/catalogs/color_catalog.h"

namespace {

constexpr float TOP_ROW = 0.89f;
constexpr float BOTTOM_ROW = -0.694f;

} // namespace

REGISTER_TYPE(Shelf);

Vec2 Shelf::PiecePosition(int count, int index) const {
    // Four pieces split 2 and 2, five split 2 and 3.
    const int inTopRow = count == 4 || count == 5 ? 2 : 3;
    const int inBottomRow = count == 4 ? 2 : 3;
    // Places are one unit apart: two give -0.5 and 0.5, three give -1, 0 and 1.
    const auto centred = [](int place, int places) { return static_cast<float>(2 * place - places + 1) / 2; };
    return index < inTopRow ? Vec2(centred(index, inTopRow), TOP_ROW)
                            : Vec2(centred(index - inTopRow, inBottomRow), BOTTOM_ROW);
}

Sprite Shelf::PieceSprite(UnitColor color) const {
    return ColorCatalog::Instance()->GetCupCakeSprite(color);
}
