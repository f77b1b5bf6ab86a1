#include "engine/ui/layout_groups.h"

#include "engine/core/fields.h"

REGISTER_TYPE(RowLayout);
REGISTER_TYPE(ColumnLayout);
REGISTER_TYPE(GridLayout);

namespace {

constexpr Vec2 TOP_LEFT{0, 1};
constexpr int ALIGNMENTS_PER_ROW = 3;
constexpr float FIT_TOLERANCE = 0.001f;

Axis Across(Axis axis) {
    return axis == HORIZONTAL ? VERTICAL : HORIZONTAL;
}

int LinesFor(int count, int perLine) {
    return (count + perLine - 1) / perLine;
}

/// A child that fits itself to its content is about to take that size.
float OwnLength(const Node& item, Axis axis) {
    const Ref<SizeFitter> fitter = item.Get<SizeFitter>();
    const bool isFitted = fitter && fitter->IsEnabled() && fitter->Fits(axis);
    return isFitted ? Layout::Measure(item, axis).preferred : item.Size()[axis];
}

} // namespace

void LayoutGroup::Describe(Fields& fields) {
    LayoutComponent::Describe(fields);
    fields("align", alignment);
    fields("left", padding.left);
    fields("right", padding.right);
    fields("top", padding.top);
    fields("bottom", padding.bottom);
}

std::vector<Ref<Node>> LayoutGroup::Items() const {
    std::vector<Ref<Node>> items;
    for (const auto& child : node->ChildList()) {
        const Ref<LayoutElement> element = child->Get<LayoutElement>();
        if (child->IsActiveSelf() && !(element && element->IsEnabled() && element->IgnoresLayout())) {
            items.emplace_back(child);
        }
    }
    return items;
}

float LayoutGroup::AlignmentAlong(Axis axis) const {
    const int index = static_cast<int>(alignment);
    return (axis == HORIZONTAL ? index % ALIGNMENTS_PER_ROW : index / ALIGNMENTS_PER_ROW) / 2.0f;
}

float LayoutGroup::StartOffset(Axis axis, float length) const {
    const float freeRoom = node->Size()[axis] - padding.Along(axis) - length;
    return (axis == HORIZONTAL ? padding.left : padding.top) + freeRoom * AlignmentAlong(axis);
}

void LayoutGroup::Place(Node& item, Axis axis, float offset, float length) {
    Vec2 size = item.Size();
    size[axis] = length;
    item.SetAnchors(TOP_LEFT, TOP_LEFT);
    item.SetSizeDelta(size);

    Vec2 position = item.AnchoredPosition();
    position[axis] = axis == HORIZONTAL ? offset + length * item.Pivot().x : -offset - length * (1 - item.Pivot().y);
    item.SetAnchoredPosition(position);
}

void LineLayout::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("spacing", spacing);
    fields("reverse", reverse);
    fields("controlWidth", controls[HORIZONTAL]);
    fields("controlHeight", controls[VERTICAL]);
    fields("expandWidth", expands[HORIZONTAL]);
    fields("expandHeight", expands[VERTICAL]);
}

LayoutSize LineLayout::WishOf(const Node& item, Axis axis) const {
    const float length = controls[axis] ? 0 : OwnLength(item, axis);
    LayoutSize wish = controls[axis] ? Layout::Measure(item, axis) : LayoutSize{length, length, 0};
    if (expands[axis]) {
        wish.flexible = std::max(wish.flexible, 1.0f);
    }
    return wish;
}

LayoutSize LineLayout::Measure(Axis axis) const {
    const auto items = Items();
    const auto combine = [&](float total, float part) {
        return axis == direction ? total + part : std::max(total, part);
    };
    LayoutSize total{0, 0, 0};
    for (const Ref<Node>& item : items) {
        const LayoutSize wish = WishOf(*item, axis);
        total = {combine(total.min, wish.min), combine(total.preferred, wish.preferred),
                 combine(total.flexible, wish.flexible)};
    }
    const float gaps = axis == direction && !items.empty() ? spacing * static_cast<float>(items.size() - 1) : 0;
    const float extra = gaps + padding.Along(axis);
    return {total.min + extra, total.preferred + extra, total.flexible};
}

void LineLayout::Arrange(Axis axis) {
    axis == direction ? ArrangeAlong(axis) : ArrangeAcross(axis);
}

void LineLayout::ArrangeAlong(Axis axis) {
    const LayoutSize total = LineLayout::Measure(axis);
    const float room = node->Size()[axis];
    const float squeeze = InverseLerp(total.min, total.preferred, room);
    const float surplusShare = total.flexible > 0 ? std::max(0.0f, room - total.preferred) / total.flexible : 0;
    const float length = Lerp(total.min, total.preferred, squeeze) + surplusShare * total.flexible;

    auto items = Items();
    if (reverse) {
        std::ranges::reverse(items);
    }
    float offset = StartOffset(axis, length - padding.Along(axis));
    for (const Ref<Node>& item : items) {
        const LayoutSize wish = WishOf(*item, axis);
        const float cell = Lerp(wish.min, wish.preferred, squeeze) + wish.flexible * surplusShare;
        PlaceInCell(*item, axis, offset, cell);
        offset += cell + spacing;
    }
}

void LineLayout::ArrangeAcross(Axis axis) {
    const float room = node->Size()[axis] - padding.Along(axis);
    for (const Ref<Node>& item : Items()) {
        const LayoutSize wish = WishOf(*item, axis);
        const float cell = Clamp(room, wish.min, wish.flexible > 0 ? room : wish.preferred);
        PlaceInCell(*item, axis, StartOffset(axis, cell), cell);
    }
}

void LineLayout::PlaceInCell(Node& item, Axis axis, float offset, float cell) const {
    const float length = controls[axis] ? cell : OwnLength(item, axis);
    Place(item, axis, offset + (cell - length) * AlignmentAlong(axis), length);
}

void GridLayout::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("cell", cellSize);
    fields("spacing", spacing);
    fields("columns", columns);
    fields("rows", rows);
    fields("startCorner", startCorner);
    fields("columnsFirst", columnsFirst);
    fields("alignLastLine", alignLastLine);
}

int GridLayout::CellsThatFit(Axis axis) const {
    constexpr float MOST_CELLS = 1e6f;
    const float step = cellSize[axis] + spacing[axis];
    const float room = node->Size()[axis] - padding.Along(axis) + spacing[axis] + FIT_TOLERANCE;
    return static_cast<int>(step > 0 ? Clamp(room / step, 1, MOST_CELLS) : MOST_CELLS);
}

glm::ivec2 GridLayout::UsedCells(int count) const {
    if (count == 0) {
        return {0, 0};
    }
    const Axis line = columnsFirst ? VERTICAL : HORIZONTAL;
    const Axis fixed = rows > 0 ? VERTICAL : HORIZONTAL;
    int perLine = CellsThatFit(line);
    if (ConstraintCount() > 0) {
        perLine = fixed == line ? ConstraintCount() : LinesFor(count, ConstraintCount());
    }
    glm::ivec2 cells;
    cells[line] = std::min(perLine, count);
    cells[Across(line)] = LinesFor(count, perLine);
    return cells;
}

float GridLayout::LengthOf(Axis axis, int cells) const {
    return cells == 0 ? 0 : static_cast<float>(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis];
}

LayoutSize GridLayout::Measure(Axis axis) const {
    const float length = LengthOf(axis, UsedCells(static_cast<int>(Items().size()))[axis]) + padding.Along(axis);
    return {length, length, 0};
}

void GridLayout::Arrange(Axis axis) {
    const auto items = Items();
    const int count = static_cast<int>(items.size());
    const glm::ivec2 used = UsedCells(count);
    const Axis line = columnsFirst ? VERTICAL : HORIZONTAL;
    const int corner = static_cast<int>(startCorner);
    const bool isMirrored = (axis == HORIZONTAL ? corner % 2 : corner / 2) != 0;

    for (int index = 0; index < count; ++index) {
        const int lineIndex = index / used[line];
        const int cell = axis == line ? index % used[line] : lineIndex;
        const int cells =
            alignLastLine && axis == line ? std::min(used[line], count - lineIndex * used[line]) : used[axis];
        const float steps = static_cast<float>(isMirrored ? cells - 1 - cell : cell);
        const float offset = StartOffset(axis, LengthOf(axis, cells)) + steps * (cellSize[axis] + spacing[axis]);
        Place(*items[index], axis, offset, cellSize[axis]);
    }
}
