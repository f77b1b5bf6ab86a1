/*
 * Cuts convex polygons to a rectangle, finds their bounds, splits simple outlines into triangles
 * and evaluates cubic curves. Clipping works within a fixed array of corners, one side of the
 * rectangle at a time. Triangulation cuts off one ear after another, and both its winding check
 * and its ear test rest on the sign of the same cross product.
 */
#include "engine/render/polygon.h"

namespace {

Vertex Between(const Vertex& from, const Vertex& to, float ratio) {
    return {Lerp(from.position, to.position, ratio), Lerp(from.uv, to.uv, ratio), Lerp(from.color, to.color, ratio)};
}

/// Positive when the way through the three points turns left.
float Turn(Vec2 first, Vec2 second, Vec2 third) {
    return (second.x - first.x) * (third.y - first.y) - (second.y - first.y) * (third.x - first.x);
}

// Sums a fan of signed triangles from the first point; in a concave outline the parts outside it
// cancel out.
bool IsClockwise(const std::vector<Vec2>& outline) {
    float area = 0;
    for (std::size_t index = 2; index < outline.size(); ++index) {
        area += Turn(outline[0], outline[index - 1], outline[index]);
    }
    return area < 0;
}

std::array<Vec2, 3> CornerAt(const std::vector<Vec2>& outline, std::size_t index) {
    const std::size_t count = outline.size();
    // Adding the count before subtracting 1 keeps the unsigned index from wrapping below zero:
    // corner 0 gets the last one as its neighbour.
    return {outline[(index + count - 1) % count], outline[index], outline[(index + 1) % count]};
}

/// Whether a corner of a counter-clockwise outline can be cut off.
bool IsEar(const std::vector<Vec2>& outline, std::size_t index) {
    const auto [before, tip, after] = CornerAt(outline, index);
    const auto isInside = [&](Vec2 point) {
        // Points equal to a corner of the ear do not block it, but one on its edge does.
        return point != before && point != tip && point != after && Turn(before, tip, point) >= 0 &&
               Turn(tip, after, point) >= 0 && Turn(after, before, point) >= 0;
    };
    return Turn(before, tip, after) > 0 && std::ranges::none_of(outline, isInside);
}

} // namespace

// The vertices must fit into the fixed array, as the copy does not check.
ConvexPolygon::ConvexPolygon(std::span<const Vertex> vertices) : count(vertices.size()) {
    std::ranges::copy(vertices, corners.begin());
}

void ConvexPolygon::ClipTo(const Rect& rect) {
    for (const int axis : {0, 1}) {
        Cut(axis, rect.min[axis], 1);
        Cut(axis, rect.max[axis], -1);
    }
}

// Keeps what lies at or beyond the limit in the given direction: 1 keeps larger coordinates, -1
// smaller ones.
void ConvexPolygon::Cut(int axis, float limit, float direction) {
    const std::array<Vertex, MAX_CORNERS> uncut = corners;
    const std::size_t uncutCount = std::exchange(count, 0);
    // One edge can add two corners, its start and its crossing, so the loop needs room for both.
    for (std::size_t index = 0; index < uncutCount && count + 2 <= MAX_CORNERS; ++index) {
        const Vertex& from = uncut[index];
        const Vertex& to = uncut[(index + 1) % uncutCount];
        const float fromDepth = direction * (from.position[axis] - limit);
        const float toDepth = direction * (to.position[axis] - limit);
        if (fromDepth >= 0) {
            corners[count++] = from;
        }
        if ((fromDepth >= 0) != (toDepth >= 0)) {
            // From -1 to 3 with limit 0 and direction 1, the ratio is -1 / (-1 - 3) = 0.25, which
            // lands on 0. Only one depth is negative here, so the divisor is never zero.
            corners[count++] = Between(from, to, fromDepth / (fromDepth - toDepth));
        }
    }
}

Rect BoundsOf(std::span<const Vertex> vertices) {
    // Needs at least one vertex.
    Rect bounds{vertices[0].position, vertices[0].position};
    for (const Vertex& vertex : vertices) {
        bounds = bounds.Union({vertex.position, vertex.position});
    }
    return bounds;
}

std::vector<Vec2> Triangulate(std::vector<Vec2> outline) {
    if (IsClockwise(outline)) {
        std::ranges::reverse(outline);
    }
    std::vector<Vec2> triangles;
    std::size_t index = 0;
    // An outline that crosses itself runs out of ears; the rest of it stays unfilled.
    for (std::size_t misses = 0; outline.size() >= 3 && misses < outline.size();) {
        index %= outline.size();
        if (IsEar(outline, index)) {
            std::ranges::copy(CornerAt(outline, index), std::back_inserter(triangles));
            outline.erase(outline.begin() + index);
            // Cutting an ear changes its neighbours' corners, so each remaining corner gets
            // another try.
            misses = 0;
        } else {
            ++misses;
        }
        ++index;
    }
    return triangles;
}

Vec2 CubicBezier(Vec2 start, Vec2 firstHandle, Vec2 secondHandle, Vec2 end, float ratio) {
    const float rest = 1 - ratio;
    // Halfway, the four points weigh 1/8, 3/8, 3/8 and 1/8.
    return rest * rest * (rest * start + 3 * ratio * firstHandle) +
           ratio * ratio * (3 * rest * secondHandle + ratio * end);
}
