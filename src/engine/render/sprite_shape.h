#pragma once

#include "engine/render/renderer.h"

/// A point of a spline. The tangents are Bezier handles, relative to the point; zero makes a corner.
struct SplinePoint {
    Vec2 position;
    Vec2 leftTangent;
    Vec2 rightTangent;

    void Describe(Fields& fields);
    bool operator==(const SplinePoint&) const = default;
};

/// A band of plain colour along a spline, with round joins and ends.
struct ShapeStroke {
    float width = 0.1f;
    Color color;

    void Describe(Fields& fields);
    bool operator==(const ShapeStroke&) const = default;
};

/// How a shape looks, in the order of drawing.
struct ShapeProfile {
    std::string name;
    /// Repeats over the inside, tinted by `fillColor`. With neither of the two there is no fill.
    Sprite fill;
    std::optional<Color> fillColor;
    /// Makes the fill a gradient, from `fillColor` at the top.
    std::optional<Color> fillBottomColor;
    std::vector<ShapeStroke> strokes;
    /// Repeats along the spline, its top to the left of the way; `edgeWidth` 0 is the sprite's own height.
    Sprite edge;
    float edgeWidth = 0;

    void Describe(Fields& fields);
    bool operator==(const ShapeProfile&) const = default;
};

/// A spline, open or closed, with a fill and an edge: walls, the field, water, hills. An open one is filled as if a
/// straight line closed it.
class SpriteShape : public Renderer {
public:
    void Describe(Fields& fields) override;

    const std::vector<SplinePoint>& Points() const { return points; }
    void SetPoints(std::vector<SplinePoint> value);
    bool IsOpen() const { return isOpen; }
    void SetOpen(bool open);
    const ShapeProfile& Profile() const { return profile; }
    void SetProfile(ShapeProfile value);
    /// How many canvas units of the fill's sprite go to one unit.
    void SetFillPixelsPerUnit(float value);
    /// Slides the fill's pattern.
    void SetFillOffset(Vec2 offset);

    /// The spline as short straight lines, for colliders too. A closed one does not repeat its first point.
    const std::vector<Vec2>& Outline() const;

    Rect LocalBounds() const override;
    void Paint(Painter& painter) override;
    PaintedMesh* KeptMesh() override { return &painted; }

private:
    void Invalidate();
    void MarkMeshStale();
    float EdgeWidth() const;
    void BuildFill();
    void BuildStroke(const ShapeStroke& stroke);
    void BuildEdge();

    std::vector<SplinePoint> points;
    bool isOpen = false;
    ShapeProfile profile;
    float fillPixelsPerUnit = CANVAS_UNITS_PER_WORLD_UNIT;
    Vec2 fillOffset;

    mutable std::vector<Vec2> outline;
    mutable Rect outlineBounds;
    mutable bool isOutlineStale = true;
    bool isMeshStale = true;
    std::vector<Vertex> fillMesh;
    std::vector<Quad> strokeMesh;
    std::vector<Quad> edgeMesh;
    /// Walls and fields stand still, and their strokes are many.
    PaintedMesh painted;
};
