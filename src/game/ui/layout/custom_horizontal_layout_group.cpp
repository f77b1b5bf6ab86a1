/*
 * Works out the spacing of a row from its free width, then leaves the placing to the base class.
 */
#include "game/ui/layout/custom_horizontal_layout_group.h"

#include "engine/core/fields.h"

REGISTER_TYPE(CustomHorizontalLayoutGroup);

namespace {

constexpr int MAX_ITEMS = 4;

} // namespace

void CustomHorizontalLayoutGroup::Describe(Fields& fields) {
    RowLayout::Describe(fields);
    fields("childWidth", childWidth);
}

int CustomHorizontalLayoutGroup::ActiveChildCount() const {
    int count = 0;
    while (count < std::min(node->ChildCount(), MAX_ITEMS) && node->Child(count)->IsActiveSelf()) {
        ++count;
    }
    return count;
}

void CustomHorizontalLayoutGroup::Arrange(Axis axis) {
    // Four items of 100 in a row of 500 leave 100 for five gaps, 20 each. A single item keeps the
    // spacing as it is.
    if (const int count = ActiveChildCount(); axis == HORIZONTAL && count >= 2) {
        if (childWidth == 0) {
            childWidth = node->Child(0)->Size().x;
        }
        // The row is centred, so the same gap is left at both ends.
        SetSpacing((node->Size().x - childWidth * count) / (count + 1));
    }
    RowLayout::Arrange(axis);
}
