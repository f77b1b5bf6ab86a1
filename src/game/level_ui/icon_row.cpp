/*
 * Sizes square cells to share one row's width, capping the cell and keeping a minimum gap.
 */
#include "game/level_ui/icon_row.h"

#include "engine/ui/layout_groups.h"

#include <cmath>

IconRow::Measures IconRow::GetLayoutProperties(float width, int itemCount) const {
    const auto count = static_cast<float>(itemCount);
    // Width 500, 5 items, gap 30, cap 110: (500 - 120) / 5 gives 76. The root of the remaining 120
    // is below 30, so the gap stays 30.
    const float cell = std::min(std::nearbyint((width - leastSpacing * (count - 1)) / count), largestCell);
    const float rest = std::max(width - count * cell, 0.0f);
    return {cell, std::max(std::sqrt(rest), leastSpacing)};
}

void IconRow::Fit(GridLayout& grid, int itemCount) const {
    if (itemCount > 0) {
        const auto [cell, spacing] = GetLayoutProperties(grid.node->Size().x, itemCount);
        grid.SetCellSize(Vec2(cell));
        grid.SetSpacing({spacing, 0});
    }
}
