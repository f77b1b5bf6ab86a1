/*
 * Turns a few tiles into an endless ladder: a tile from one end is placed past the other and given
 * the step number that belongs there. Each scroll event moves at most one tile per direction. The
 * ends of the list decide which tile moves, so its order must match the screen.
 */
#include "game/ui/layout/infinite_tiled_scroll.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "game/foundation/extensions/rects.h"

REGISTER_TYPE(InfiniteTiledScroll);
REGISTER_TYPE(InfiniteTiledScroll::StepTile);

void InfiniteTiledScroll::StepTile::Describe(Fields& fields) {
    fields("stepIndex", stepIndex);
}

void InfiniteTiledScroll::StepTile::Initialize(int index) {
    stepIndex = index;
    Log::Info("------> Step {} initialized", index);
}

void InfiniteTiledScroll::Describe(Fields& fields) {
    fields.Required("scrollArea", scrollArea);
    fields.Required("itemUIs", itemUIs);
    fields.Operation("DealWithScroll", [this] { DealWithScroll(); });
}

void InfiniteTiledScroll::DealWithScroll() {
    // The lowest tile has risen to the area's lower edge, so the top one goes beneath it.
    if (Extensions::GetBottomPosition(itemUIs.back()).y >= Extensions::GetBottomPosition(scrollArea).y) {
        Recycle(*itemUIs.front(), -1);
        std::ranges::rotate(itemUIs, itemUIs.begin() + 1);
    }
    if (Extensions::GetTopPosition(itemUIs.front()).y <= Extensions::GetTopPosition(scrollArea).y) {
        Recycle(*itemUIs.back(), 1);
        std::ranges::rotate(itemUIs, itemUIs.end() - 1);
    }
}

void InfiniteTiledScroll::Recycle(StepTile& tile, int direction) const {
    // Of five tiles, step 7 sent down becomes step 2, five of its own heights lower. This fits
    // only tiles of equal height without gaps.
    const int steps = direction * static_cast<int>(itemUIs.size());
    tile.node->SetAnchoredPosition(tile.node->AnchoredPosition() + Vec2(0, tile.node->Size().y * steps));
    tile.Initialize(tile.stepIndex + steps);
}
