#pragma once

#include "engine/ui/layout.h"

NAMED_ENUM(ChildAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float Along(Axis axis) const { return axis == HORIZONTAL ? left + right : top + bottom; }
    bool operator==(const Padding&) const = default;
};

/// Places the active children of its node, and anchors them to its top left corner.
class LayoutGroup : public LayoutComponent {
public:
    void Describe(Fields& fields) override;
    /// The room that the children and the padding take.
    virtual LayoutSize Measure(Axis axis) const = 0;

    Padding GetPadding() const { return padding; }
    void SetPadding(Padding value) { Change(padding, value); }
    ChildAlignment Alignment() const { return alignment; }
    void SetAlignment(ChildAlignment value) { Change(alignment, value); }

protected:
    void OnChildrenChanged() override { Layout::MarkDirty(node); }
    void OnChildResized() override { Layout::MarkDirty(node); }

    /// The children that are active and do not ignore the layout.
    std::vector<Ref<Node>> Items() const;
    /// 0 for left or top, 1 for right or bottom.
    float AlignmentAlong(Axis axis) const;
    /// Where a block of this length begins, from the left or top edge.
    float StartOffset(Axis axis, float length) const;
    static void Place(Node& item, Axis axis, float offset, float length);

    Padding padding;
    ChildAlignment alignment = ChildAlignment::Center;
};

/// What rows and columns share. Children keep their own sizes unless the group controls that axis.
class LineLayout : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    LayoutSize Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

    float Spacing() const { return spacing; }
    void SetSpacing(float value) { Change(spacing, value); }
    void SetReversed(bool value) { Change(reverse, value); }
    /// Whether the group sizes its children, from what they ask for.
    void SetControlsSize(Axis axis, bool value) { Change(controls[axis], value); }
    /// Whether the children's cells share all the room.
    void SetExpands(Axis axis, bool value) { Change(expands[axis], value); }

protected:
    explicit LineLayout(Axis direction) : direction(direction) {}

private:
    LayoutSize WishOf(const Node& item, Axis axis) const;
    void ArrangeAlong(Axis axis);
    void ArrangeAcross(Axis axis);
    void PlaceInCell(Node& item, Axis axis, float offset, float cell) const;

    Axis direction;
    float spacing = 0;
    bool reverse = false;
    std::array<bool, 2> controls{};
    std::array<bool, 2> expands{};
};

/// Children from left to right.
class RowLayout : public LineLayout {
public:
    RowLayout() : LineLayout(HORIZONTAL) {}
};

/// Children from top to bottom.
class ColumnLayout : public LineLayout {
public:
    ColumnLayout() : LineLayout(VERTICAL) {}
};

/// Children in equal cells: a fixed number of columns, a fixed number of rows, or as many as fit.
class GridLayout : public LayoutGroup {
public:
    NAMED_MEMBER_ENUM(Corner, TopLeft, TopRight, BottomLeft, BottomRight);

    void Describe(Fields& fields) override;
    LayoutSize Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

    Vec2 CellSize() const { return cellSize; }
    void SetCellSize(Vec2 value) { Change(cellSize, value); }
    Vec2 Spacing() const { return spacing; }
    void SetSpacing(Vec2 value) { Change(spacing, value); }
    /// The fixed number of rows if the grid has one, else that of columns; 0 for as many as fit.
    int ConstraintCount() const { return rows > 0 ? rows : columns; }
    void SetConstraintCount(int count) { Change(rows > 0 ? rows : columns, count); }

protected:
    /// Aligns a short last line by itself, and not with the lines before it.
    bool alignLastLine = false;

private:
    int CellsThatFit(Axis axis) const;
    /// The columns and rows that this many children take.
    glm::ivec2 UsedCells(int count) const;
    float LengthOf(Axis axis, int cells) const;

    Vec2 cellSize{100};
    Vec2 spacing{0};
    int columns = 0;
    int rows = 0;
    Corner startCorner = Corner::TopLeft;
    bool columnsFirst = false;
};
