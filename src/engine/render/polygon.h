#pragma once

#include "engine/render/painter.h"

/// A triangle or a convex quad that can be cut to a rectangle.
class ConvexPolygon {
public:
    explicit ConvexPolygon(std::span<const Vertex> vertices);

    void ClipTo(const Rect& rect);
    /// Fewer than three when nothing is left.
    std::span<Vertex> Corners() { return {corners.data(), count}; }

private:
    /// Each of the four cuts adds a corner to a convex quad, and more to one that code has twisted.
    static constexpr std::size_t MAX_CORNERS = 12;

    /// Keeps the side on which `direction * (position[axis] - limit)` is not negative.
    void Cut(int axis, float limit, float direction);

    std::array<Vertex, MAX_CORNERS> corners;
    std::size_t count;
};

/// The upright rectangle around some vertices, of which there is at least one.
Rect BoundsOf(std::span<const Vertex> vertices);

/// Cuts a simple polygon of either winding into triangles, three points to each.
std::vector<Vec2> Triangulate(std::vector<Vec2> outline);

/// The point at `ratio`, from 0 to 1, of a curve with two handles.
Vec2 CubicBezier(Vec2 start, Vec2 firstHandle, Vec2 secondHandle, Vec2 end, float ratio);
