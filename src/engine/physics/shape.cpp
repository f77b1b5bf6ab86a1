/*
 * Cuts outlines into convex pieces and readies those for the solver. Decompose cuts triangles off
 * an outline one by one and joins each to an earlier piece while that stays convex and has room.
 * Transformed puts a piece in its place, and IsSound tells whether enough of it is left to
 * simulate. Most tests here read the sign of Turn, so they hold only for corners in
 * counter-clockwise order.
 */
#include "engine/physics/shape.h"

#include "engine/physics/numbers.h"

namespace {

using Outline = std::vector<Vec2>;

constexpr float MIN_LENGTH = 0.01f;
constexpr float MIN_AREA = 2e-4f;
// Compared with cross products and areas, not with angles, so it takes less of a bend to count as
// a corner between long sides.
constexpr float STRAIGHT_TOLERANCE = 1e-7f;

/// Positive for a turn to the left.
float Turn(Vec2 before, Vec2 corner, Vec2 after) {
    // The cross product of the two sides, which is twice the area of their triangle. From (0, 0)
    // over (1, 0) to (1, 1) it is 1.
    const Vec2 in = corner - before;
    const Vec2 out = after - corner;
    return in.x * out.y - in.y * out.x;
}

/// Positive for a counter-clockwise outline.
float SignedArea(std::span<const Vec2> outline) {
    float doubled = 0;
    // Adds up triangles that fan out from the first point. Where the outline bends inwards they
    // count negative and cancel what lies outside. A unit square gives 1 + 1, halved to 1; fewer
    // than three points give 0.
    for (std::size_t index = 2; index < outline.size(); ++index) {
        doubled += Turn(outline[0], outline[index - 1], outline[index]);
    }
    return doubled / 2;
}

std::array<Vec2, 3> CornerAt(const Outline& outline, std::size_t index) {
    const std::size_t count = outline.size();
    // Adding the count first keeps the unsigned index from falling below zero at corner 0.
    return {outline[(index + count - 1) % count], outline[index], outline[(index + 1) % count]};
}

/// Whether a corner can be cut off: it is flat, or it points outwards and holds no other point.
bool IsEar(const Outline& outline, std::size_t index) {
    const auto [before, corner, after] = CornerAt(outline, index);
    const auto isInside = [&](Vec2 point) {
        // Points equal to a corner of the triangle are passed over, so a point that the outline
        // visits twice does not block the cut. A point on an edge counts as inside.
        return point != before && point != corner && point != after && Turn(before, corner, point) >= 0 &&
               Turn(corner, after, point) >= 0 && Turn(after, before, point) >= 0;
    };
    const float turn = Turn(before, corner, after);
    return std::abs(turn) <= STRAIGHT_TOLERANCE || (turn > 0 && std::ranges::none_of(outline, isInside));
}

bool IsConvex(const Outline& outline) {
    for (std::size_t index = 0; index < outline.size(); ++index) {
        if (std::apply(Turn, CornerAt(outline, index)) < 0) {
            return false;
        }
    }
    return true;
}

/// Adds a triangle to a piece that shares a side with it, if the piece stays convex.
bool TryGrow(Outline& piece, const std::array<Vec2, 3>& triangle) {
    for (std::size_t index = 0; index < piece.size() && piece.size() < Shape::MAX_POINTS; ++index) {
        for (std::size_t side = 0; side < triangle.size(); ++side) {
            // Two counter-clockwise outlines run along a shared side in opposite directions. The
            // piece (0, 0), (1, 0), (1, 1) and the triangle (0, 0), (1, 1), (0, 1) share the
            // diagonal, and (0, 1) goes in after (1, 1) to make a square. Exact comparison works
            // because both hold copies of the same points.
            if (piece[index] != triangle[(side + 1) % 3] || piece[(index + 1) % piece.size()] != triangle[side]) {
                continue;
            }
            Outline grown = piece;
            grown.insert(grown.begin() + index + 1, triangle[(side + 2) % 3]);
            if (IsConvex(grown)) {
                piece = grown;
                return true;
            }
        }
    }
    return false;
}

} // namespace

Shape Shape::Box(Vec2 center, Vec2 size) {
    const Rect box = Rect::FromCenter(center, size);
    return {{box.min, Vec2(box.max.x, box.min.y), box.max, Vec2(box.min.x, box.max.y)}, 4};
}

std::vector<Shape> Shape::Decompose(Outline outline) {
    // IsEar takes a left turn for an outward corner, which is true only of a counter-clockwise
    // outline.
    if (SignedArea(outline) < 0) {
        std::ranges::reverse(outline);
    }
    std::vector<Outline> pieces;
    // Ends when fewer than three points are left, or when a whole pass finds no ear; what remains
    // then gives no piece.
    for (std::size_t index = 0; outline.size() >= 3 && index < outline.size();) {
        if (!IsEar(outline, index)) {
            ++index;
            continue;
        }
        const std::array<Vec2, 3> ear = CornerAt(outline, index);
        const auto takesEar = [&](Outline& piece) { return TryGrow(piece, ear); };
        // The search also does the work: the first piece that can take the ear grows by it, and a
        // new piece begins only if none could. A flat ear adds no piece, but its corner is still
        // removed.
        if (SignedArea(ear) > STRAIGHT_TOLERANCE && std::none_of(pieces.begin(), pieces.end(), takesEar)) {
            pieces.emplace_back(ear.begin(), ear.end());
        }
        outline.erase(outline.begin() + index);
        // Starts over, since the cut may have turned an earlier corner into an ear.
        index = 0;
    }

    std::vector<Shape> shapes;
    for (const Outline& piece : pieces) {
        Shape& shape = shapes.emplace_back();
        shape.count = static_cast<int>(piece.size());
        std::ranges::copy(piece, shape.points.begin());
    }
    return shapes;
}

Shape Shape::Transformed(const Affine& transform) const {
    Shape moved{.radius = radius};
    for (const Vec2& point : Points()) {
        const Vec2 corner = transform.Apply(point);
        const auto isNear = [&](Vec2 other) { return Distance(corner, other) < MIN_LENGTH; };
        // A box of 1 by 1 that is scaled to a width of 0.005 keeps two of its four corners. It is
        // then reduced to a single point below, and IsSound refuses that for its radius of 0.
        if (std::ranges::none_of(moved.Points(), isNear)) {
            moved.points[moved.count++] = corner;
        }
    }
    // Mirroring turns the order of the corners round. A point or a segment has area 0 and keeps
    // its order.
    if (SignedArea(moved.Points()) < 0) {
        std::reverse(moved.points.begin(), moved.points.begin() + moved.count);
    }
    // A polygon that is squashed flat must not pass for a segment.
    return count > 2 && moved.count == 2 ? Shape{{moved.points[0]}, 1} : moved;
}

bool Shape::IsSound() const {
    if (!IsSimulable(radius) || !std::ranges::all_of(Points(), [](Vec2 point) { return IsSimulable(point); })) {
        return false;
    }
    // A segment needs no check of its length, as Transformed has already merged ends that lie too
    // close together.
    return count == 1 ? radius >= MIN_LENGTH : count == 2 || SignedArea(Points()) >= MIN_AREA;
}

Rect Shape::Bounds() const {
    // Starts from the first point, so the shape must have at least one.
    Rect bounds{points[0], points[0]};
    for (const Vec2& point : Points()) {
        bounds = bounds.Union({point, point});
    }
    return {bounds.min - radius, bounds.max + radius};
}
