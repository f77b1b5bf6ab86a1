/*
 * Derives cell size, spacing and column count from the number of rewards and applies them to the
 * grid. Items that fit two rows of the present column count get the roomy look, and more items get
 * more columns.
 */
#include "game/ui/layout/success_panel_layout_group.h"

#include "engine/core/fields.h"
#include "engine/core/numbers.h"

REGISTER_TYPE(GridLayoutGroup);
REGISTER_TYPE(SuccessPanelLayoutGroup);

namespace {

constexpr SuccessPanelLayoutGroup::LayoutProperties ROOMY{.cellSize = 130, .spacing = 50, .columns = 5};
constexpr int MAX_ROWS = 2;

} // namespace

SuccessPanelLayoutGroup::LayoutProperties SuccessPanelLayoutGroup::GetLayoutProperties(int itemCount) const {
    if (itemCount <= MAX_ROWS * std::max(ConstraintCount(), 1)) {
        return ROOMY;
    }
    // The division rounds up, so 13 items take 7 columns. In a width of 950 a cell of 136 is
    // capped at 130, which leaves 40 and a spacing of about 6.3, its square root.
    const int columns = (itemCount + MAX_ROWS - 1) / MAX_ROWS;
    const float width = node->Size().x;
    const float cell = std::min(static_cast<float>(Numbers::Round(width / columns)), ROOMY.cellSize);
    // A cell that was rounded up leaves less than nothing.
    const float rest = std::max(width - cell * columns, 0.0f);
    return {.cellSize = cell, .spacing = std::sqrt(rest), .columns = columns};
}

void SuccessPanelLayoutGroup::SetPropertiesWithRespectedToItemCount(int totalItemCount) {
    const LayoutProperties properties = GetLayoutProperties(totalItemCount);
    SetCellSize(Vec2(properties.cellSize));
    SetSpacing(Vec2(properties.spacing));
    SetConstraintCount(properties.columns);
}
