#pragma once

#include "engine/core/math.h"

#include <array>
#include <span>
#include <vector>

/// A convex piece of a collider: a circle (one point and a radius), a segment (two points) or a polygon.
struct Shape {
    static constexpr int MAX_POINTS = 8;

    static Shape Circle(Vec2 center, float radius) { return {{center}, 1, radius}; }
    static Shape Segment(Vec2 from, Vec2 to) { return {{from, to}, 2}; }
    static Shape Box(Vec2 center, Vec2 size);
    /// Cuts an outline that does not cross itself into convex pieces.
    static std::vector<Shape> Decompose(std::vector<Vec2> outline);

    std::span<const Vec2> Points() const { return std::span(points).first(count); }
    /// Moves the points and leaves the radius. A polygon comes out counter-clockwise and without doubled corners.
    Shape Transformed(const Affine& transform) const;
    /// Whether it is finite and large enough to be simulated.
    bool IsSound() const;
    Rect Bounds() const;

    std::array<Vec2, MAX_POINTS> points;
    int count = 0;
    float radius = 0;
};
