/*
 * Fits overlays of ice, chains and cages to the piece beneath and sets where they are drawn. Each
 * starts from the extents of the piece's collider. Ice and cages then stand in for that collider,
 * while a chain leaves it on. Cage widths snap to whole bars, with one grid for the overlay and
 * another for the burst.
 */
#include "game/level/pieces/locks/state_object.h"

#include "engine/core/numbers.h"
#include "engine/physics/colliders.h"
#include "game/level/pieces/unit.h"

namespace {

constexpr float ICE_MARGIN = 0.05f;

/// A chain's picture fits a piece of this width, and is stretched a little before it is tiled.
constexpr float CHAIN_WIDTH = 1.12f;
constexpr float CHAIN_STRETCH_FROM = 1.05f;
constexpr float CHAIN_TILE_FROM = 1.2f;
constexpr float CHAIN_STRETCH = 1.1f;
constexpr float CHAIN_MARGIN = 0.05f;

/// A cage is some base width and a whole number of bars.
struct CageGrid {
    int BarsIn(float width) const { return Numbers::ToInt((width - baseWidth) / barWidth); }
    // Goes to the nearest whole number of bars. In the overlay grid, 1.65 is 0.17 past the two-bar
    // width of 1.48, which is more than half a bar, and so becomes 1.78.
    float Snap(float width) const {
        const float snapped = baseWidth + barWidth * static_cast<float>(BarsIn(width));
        return width - snapped >= barWidth / 2 ? snapped + barWidth : snapped;
    }

    float margin;
    float baseWidth;
    float barWidth;
};

constexpr CageGrid OVERLAY_GRID{.margin = 0.115f, .baseWidth = 0.88f, .barWidth = 0.3f};
constexpr CageGrid BURST_GRID{.margin = 0.18f, .baseWidth = 1.18f, .barWidth = 0.31f};
constexpr float BURST_HEIGHT_MARGIN = 0.05f;

} // namespace

REGISTER_TYPE(FrozenStateObject);
REGISTER_TYPE(ChainLockedStateObject);
REGISTER_TYPE(CageStateObject);

void StateObject::Describe(Fields& fields) {
    fields.Required("spriteRenderer", spriteRenderer);
    fields("defaultSortingLayerName", defaultSortingLayerName);
    fields("defaultSortingOrder", defaultSortingOrder);
}

void StateObject::SetSortingOrderMargin(int value) {
    // Only a new margin redraws the overlay, so that a highlight that has lifted it stays on.
    if (std::exchange(sortingOrderMargin, value) != value) {
        SetDefaultSortingLayer();
    }
}

// Runs also when the overlay wakes and when it is disabled, so a layer set by SetSortingLayer
// lasts no longer than that. The margin is kept.
void StateObject::SetDefaultSortingLayer() {
    spriteRenderer->SetSortingLayer(defaultSortingLayerName);
    spriteRenderer->SetSortingOrder(defaultSortingOrder + sortingOrderMargin);
}

void StateObject::ReplaceColliderOf(Unit& unit) {
    // Puts the overlay's box where the piece's collider was, which need not be the centre of the
    // piece.
    node->SetLocalPosition(unit.GetColliderOffset());
    node->Get<SizedCollider>()->SetSize(unit.GetColliderExtents());
    unit.EnableCollider(false);
}

void FrozenStateObject::FitTo(Unit& unit) {
    // The margin is for the picture alone: the box takes the piece's exact size.
    spriteRenderer->SetSize(unit.GetColliderExtents() + ICE_MARGIN);
    ReplaceColliderOf(unit);
}

void ChainLockedStateObject::FitTo(Unit& unit) {
    const float width = unit.GetColliderExtents().x;
    const float ratio = width / CHAIN_WIDTH;
    const float height = spriteRenderer->Size().y;
    // A piece 1.4 wide has the ratio 1.25 and gets a tiled chain of 1.45. One 1.232 wide has the
    // ratio 1.1 and gets the plain picture, stretched.
    const bool isTiled = ratio > CHAIN_TILE_FROM;
    spriteRenderer->SetDrawMode(isTiled ? SpriteDrawMode::Tiled : SpriteDrawMode::Simple);
    // Without tiling the width is set back to the height, which undoes an earlier tiled fit.
    spriteRenderer->SetSize({isTiled ? width + CHAIN_MARGIN : height, height});
    node->SetLocalScale({!isTiled && ratio > CHAIN_STRETCH_FROM ? CHAIN_STRETCH : 1, 1});
}

void CageStateObject::FitTo(Unit& unit) {
    const Vec2 extents = unit.GetColliderExtents();
    const float width = extents.x + OVERLAY_GRID.margin;
    const float snapped = OVERLAY_GRID.Snap(width);
    spriteRenderer->SetSize({snapped, extents.y});
    // Scales the snapped picture back to the true width. A piece 1.2 wide needs 1.315, which snaps
    // to 1.18 and is stretched by about 1.11.
    const float stretch = width / snapped;
    node->SetLocalScale({stretch, 1});
    // Has to come before the size below, which it would otherwise overwrite.
    ReplaceColliderOf(unit);
    // The cover's own collider keeps the piece's size, however the bars are stretched.
    node->Get<SizedCollider>()->SetSize({extents.x / stretch, extents.y});
}

CageStateObject::SizeValues CageStateObject::GetSpriteSizeValues(Vec2 extents) {
    // Extents of 1.35 by 1 need a width of 1.53, which snaps to 1.49: the size is 1.49 by 1.05,
    // with one bar and a ratio of about 1.03.
    const float width = extents.x + BURST_GRID.margin;
    const float snapped = BURST_GRID.Snap(width);
    return {{snapped, extents.y + BURST_HEIGHT_MARGIN}, BURST_GRID.BarsIn(width), width / snapped};
}
