/*
 * Turns a spline into a filled shape with strokes and a sprite along its edge. The points are
 * flattened to an outline, from which the fill, the stroke bands and the edge pieces are built as
 * separate meshes. Two flags put the work off: a change of points or openness makes outline and
 * meshes stale, a change of look only the meshes. `Outline` rebuilds when asked, which measuring
 * the bounds also does; `Paint` rebuilds the meshes and draws fill, strokes and edge in that
 * order.
 */
#include "engine/render/sprite_shape.h"

#include "engine/assets/shorthand.h"
#include "engine/core/fields.h"
#include "engine/render/polygon.h"

REGISTER_TYPE(SpriteShape);
REGISTER_SHORTHAND("sortingLayer", SpriteShape, "sortingLayer");
REGISTER_SHORTHAND("sortingOrder", SpriteShape, "sortingOrder");

namespace {

constexpr int STEPS_PER_CURVE = 12;
constexpr float SHORTEST_STEP = 1e-3f;
/// The cosine of the sharpest turn that is mitred; a sharper one gets a round join.
constexpr float MITRE_LIMIT = 0.94f;
// Tile sizes are divided by and decide how many pieces are made, so they must stay above zero.
constexpr float SMALLEST_TILE = 0.1f;

// Each piece adds its start and inner points and leaves its end to the next piece, so joints are
// not doubled. A curve adds up to 11 inner points, at 1/12 to 11/12.
std::vector<Vec2> Flatten(const std::vector<SplinePoint>& points, bool isOpen) {
    std::vector<Vec2> outline;
    const auto add = [&](Vec2 point) {
        // Points that almost coincide are dropped, since a segment between them would have no
        // reliable direction.
        if (outline.empty() || Distance(outline.back(), point) > SHORTEST_STEP) {
            outline.push_back(point);
        }
    };
    for (std::size_t index = 0; index < points.size(); ++index) {
        const SplinePoint& from = points[index];
        const SplinePoint& to = points[(index + 1) % points.size()];
        add(from.position);
        const bool isCurved = from.rightTangent != Vec2(0) || to.leftTangent != Vec2(0);
        // For the last point `to` wraps round to the first, a piece that an open shape does not
        // have.
        const bool isLastOfOpen = isOpen && index + 1 == points.size();
        for (int step = 1; isCurved && !isLastOfOpen && step < STEPS_PER_CURVE; ++step) {
            add(CubicBezier(from.position, from.position + from.rightTangent, to.position + to.leftTangent, to.position,
                            static_cast<float>(step) / STEPS_PER_CURVE));
        }
    }
    // A closed outline joins its last point to its first by itself, so an end that lies on the
    // start would make an empty segment.
    if (!isOpen && outline.size() > 1 && Distance(outline.front(), outline.back()) <= SHORTEST_STEP) {
        outline.pop_back();
    }
    return outline;
}

/// One straight piece of a band along an outline. Its sides are `from ± fromSide` and `to ± toSide` at a width of 2.
struct Segment {
    Vec2 from;
    Vec2 to;
    Vec2 fromSide;
    Vec2 toSide;
    // Whether the sides at `from` were merged with those of the segment before. Where they were
    // not, a stroke needs a disc to fill the gap.
    bool isMitredAtStart = false;
};

// Four points give four segments when closed and three when open, as `isOpen` subtracts one. Fewer
// than two points give none; that test comes first because the unsigned subtraction would wrap on
// an empty outline.
std::vector<Segment> SegmentsOf(const std::vector<Vec2>& outline, bool isOpen, float mitreLimit) {
    std::vector<Segment> segments;
    for (std::size_t index = 0; outline.size() > 1 && index < outline.size() - isOpen; ++index) {
        const Vec2 to = outline[(index + 1) % outline.size()];
        const Vec2 along = Normalized(to - outline[index]);
        const Vec2 left(-along.y, along.x);
        segments.push_back({outline[index], to, left, left});
    }
    // An open outline has no joint before its first segment, so it begins at the second.
    for (std::size_t index = isOpen ? 1 : 0; index < segments.size(); ++index) {
        Segment& before = segments[(index + segments.size() - 1) % segments.size()];
        Segment& after = segments[index];
        if (const float cosine = glm::dot(before.toSide, after.fromSide); cosine >= mitreLimit) {
            // Both sides are still unit normals here, so this gives the point where the two
            // borders meet. For a right-angled left turn, (0, 1) and (-1, 0) become (-1, 1), which
            // is the corner. A cosine of -1 would divide by zero, so the limit must stay above it.
            before.toSide = after.fromSide = (before.toSide + after.fromSide) / (1 + cosine);
            after.isMitredAtStart = true;
        }
    }
    return segments;
}

// The corners go round the band: right and left of `from`, then left and right of `to`. `MakeQuad`
// is given an empty rectangle, as the positions are all set here.
Quad BandOf(const Segment& segment, float width, const Rect& uv, Color color = {}) {
    Quad quad = MakeQuad({}, uv, color);
    quad[0].position = segment.from - segment.fromSide * width / 2.0f;
    quad[1].position = segment.from + segment.fromSide * width / 2.0f;
    quad[2].position = segment.to + segment.toSide * width / 2.0f;
    quad[3].position = segment.to - segment.toSide * width / 2.0f;
    return quad;
}

/// An atlas cannot wrap, so a triangle is cut into one piece for each tile that it touches.
void AddTiled(std::vector<Vertex>& mesh, std::span<const Vertex> triangle, Vec2 tileSize, Vec2 offset) {
    const Rect bounds = BoundsOf(triangle);
    // With tiles 2 wide and no offset, a triangle from x = 1 to x = 5 touches columns 0 to 2.
    const glm::ivec2 first = glm::floor((bounds.min - offset) / tileSize);
    const glm::ivec2 last = glm::floor((bounds.max - offset) / tileSize);
    for (int row = first.y; row <= last.y; ++row) {
        for (int column = first.x; column <= last.x; ++column) {
            const Rect tile{offset + Vec2(column, row) * tileSize, offset + Vec2(column + 1, row + 1) * tileSize};
            ConvexPolygon piece(triangle);
            // A tile may meet the bounds but not the triangle; then fewer than three corners are
            // left and the fan below adds nothing.
            piece.ClipTo(tile);
            const std::span<Vertex> corners = piece.Corners();
            for (Vertex& corner : corners) {
                // Measured from the tile's own corner, so it runs from 0 to 1 in each tile.
                corner.uv = (corner.position - tile.min) / tileSize;
            }
            // A fan around the first corner: five corners make three triangles. This holds because
            // the piece is convex.
            for (std::size_t corner = 2; corner < corners.size(); ++corner) {
                mesh.insert(mesh.end(), {corners[0], corners[corner - 1], corners[corner]});
            }
        }
    }
}

} // namespace

void SplinePoint::Describe(Fields& fields) {
    fields("position", position);
    fields("leftTangent", leftTangent);
    fields("rightTangent", rightTangent);
}

void ShapeStroke::Describe(Fields& fields) {
    fields("width", width);
    fields("color", color);
}

void ShapeProfile::Describe(Fields& fields) {
    fields("name", name);
    fields("fill", fill);
    fields("fillColor", fillColor);
    fields("fillBottomColor", fillBottomColor);
    fields("strokes", strokes);
    fields("edge", edge);
    fields("edgeWidth", edgeWidth);
}

void SpriteShape::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("points", points);
    fields("open", isOpen);
    fields("profile", profile);
    fields("fillPixelsPerUnit", fillPixelsPerUnit);
    // Reading may have replaced the points, so the outline must go as well as the meshes.
    if (fields.IsReading()) {
        Invalidate();
    }
}

void SpriteShape::SetPoints(std::vector<SplinePoint> value) {
    points = std::move(value);
    Invalidate();
}

void SpriteShape::SetOpen(bool open) {
    isOpen = open;
    Invalidate();
}

void SpriteShape::SetProfile(ShapeProfile value) {
    profile = std::move(value);
    // The outline does not depend on the profile, and `LocalBounds` works out the widths at each
    // call.
    MarkMeshStale();
}

void SpriteShape::SetFillPixelsPerUnit(float value) {
    fillPixelsPerUnit = value;
    MarkMeshStale();
}

void SpriteShape::SetFillOffset(Vec2 offset) {
    fillOffset = offset;
    MarkMeshStale();
}

void SpriteShape::Invalidate() {
    isOutlineStale = true;
    MarkMeshStale();
}

void SpriteShape::MarkMeshStale() {
    isMeshStale = true;
    painted.Clear();
}

// Also refreshes `outlineBounds`, which is valid only after a call to this.
const std::vector<Vec2>& SpriteShape::Outline() const {
    if (std::exchange(isOutlineStale, false)) {
        outline = Flatten(points, isOpen);
        // Starts from the first point, so that the origin is not drawn into the bounds.
        outlineBounds = outline.empty() ? Rect{} : Rect{outline[0], outline[0]};
        for (const Vec2 point : outline) {
            outlineBounds = outlineBounds.Union({point, point});
        }
    }
    return outline;
}

float SpriteShape::EdgeWidth() const {
    // Without a width of its own, the edge is as wide as its sprite is high: 50 canvas units make
    // 0.5.
    return profile.edgeWidth > 0 ? profile.edgeWidth : profile.edge.WorldSize().y;
}

Rect SpriteShape::LocalBounds() const {
    // Called for its effect on `outlineBounds`.
    Outline();
    float widest = EdgeWidth();
    for (const ShapeStroke& stroke : profile.strokes) {
        widest = std::max(widest, stroke.width);
    }
    // Bands are centred on the outline, so half their width lies outside: a widest of 0.6 adds 0.3
    // on each side.
    return {outlineBounds.min - widest / 2, outlineBounds.max + widest / 2};
}

void SpriteShape::Paint(Painter& painter) {
    if (std::exchange(isMeshStale, false)) {
        BuildFill();
        // `BuildStroke` appends, so the mesh is emptied once before the loop; the fill and the
        // edge empty their own. Later strokes are drawn over earlier ones.
        strokeMesh.clear();
        for (const ShapeStroke& stroke : profile.strokes) {
            BuildStroke(stroke);
        }
        BuildEdge();
    }
    painter.DrawTriangles(profile.fill, fillMesh);
    for (const Quad& quad : strokeMesh) {
        painter.DrawRounded(quad);
    }
    for (const Quad& quad : edgeMesh) {
        painter.DrawQuad(profile.edge, quad);
    }
}

void SpriteShape::BuildFill() {
    fillMesh.clear();
    if (!profile.fill && !profile.fillColor) {
        return;
    }
    // A sprite without a fill colour is tinted white, and without a bottom colour the fill is
    // even.
    const Color top = profile.fillColor.value_or(Color::White());
    const Color bottom = profile.fillBottomColor.value_or(top);
    // `Outline` runs before the loop body, so the bounds used for the gradient are fresh. In a
    // shape from y = 0 to y = 4, a point at 1 is a quarter of the way from the bottom colour to
    // the top one.
    for (const Vec2 point : Triangulate(Outline())) {
        fillMesh.push_back(
            {point, {}, Lerp(bottom, top, InverseLerp(outlineBounds.min.y, outlineBounds.max.y, point.y))});
    }
    if (profile.fill) {
        // Leaves `fillMesh` empty for the tiled pieces, while `plain` keeps the triangles to be
        // cut.
        const std::vector<Vertex> plain = std::exchange(fillMesh, {});
        // A sprite 256 wide at 100 pixels per unit repeats every 2.56 units.
        const Vec2 tileSize = glm::max(profile.fill.Size() / std::max(fillPixelsPerUnit, 1.0f), SMALLEST_TILE);
        for (std::size_t first = 0; first < plain.size(); first += 3) {
            AddTiled(fillMesh, std::span(plain).subspan(first, 3), tileSize, fillOffset);
        }
    }
}

void SpriteShape::BuildStroke(const ShapeStroke& stroke) {
    const auto addDisc = [&](Vec2 center) {
        // The coordinates run from -1 to 1 both ways, so the rounded shape is a full circle.
        strokeMesh.push_back(MakeQuad(Rect::FromCenter(center, Vec2(stroke.width)), {Vec2(-1), Vec2(1)}, stroke.color));
    };
    const std::vector<Segment> segments = SegmentsOf(Outline(), isOpen, MITRE_LIMIT);
    for (const Segment& segment : segments) {
        // The first segment of an open outline is not mitred, so this disc is also its round cap.
        if (!segment.isMitredAtStart) {
            addDisc(segment.from);
        }
        // The first coordinate stays 0, so only the distance across the band counts: its sides are
        // softened and its ends are not.
        strokeMesh.push_back(BandOf(segment, stroke.width, {{0, -1}, {0, 1}}, stroke.color));
    }
    // The far end starts no segment, so the loop has given it no disc.
    if (isOpen && !segments.empty()) {
        addDisc(segments.back().to);
    }
}

void SpriteShape::BuildEdge() {
    edgeMesh.clear();
    if (!profile.edge) {
        return;
    }
    // A sprite has no round join, so it is mitred up to a turn of 120 degrees.
    constexpr float EDGE_MITRE_LIMIT = -0.5f;
    // Keeps the sprite's proportions: at a width of 0.5, a sprite of 200 by 100 repeats every
    // unit.
    const float tileLength = std::max(EdgeWidth() * profile.edge.Size().x / profile.edge.Size().y, SMALLEST_TILE);
    float start = 0;
    for (const Segment& segment : SegmentsOf(Outline(), isOpen, EDGE_MITRE_LIMIT)) {
        // Both are counted in tiles from the start of the outline.
        const float end = start + Distance(segment.from, segment.to) / tileLength;
        // One quad for each tile that the segment touches. From 0.6 to 2.3, the tiles 0, 1 and 2
        // show 0.6 to 1, 0 to 1 and 0 to 0.3 of the sprite's length.
        for (float tile = std::floor(start); tile < end; ++tile) {
            const Rect uv{{std::max(start - tile, 0.0f), 0}, {std::min(end - tile, 1.0f), 1}};
            const float from = InverseLerp(start, end, tile);
            const float to = InverseLerp(start, end, tile + 1);
            // The sides are blended as well as the centre line, so neighbouring pieces share their
            // corners and the mitres at both ends are kept.
            const Segment piece{Lerp(segment.from, segment.to, from), Lerp(segment.from, segment.to, to),
                                Lerp(segment.fromSide, segment.toSide, from),
                                Lerp(segment.fromSide, segment.toSide, to)};
            edgeMesh.push_back(BandOf(piece, EdgeWidth(), uv));
        }
        // Carried on to the next segment, so the pattern does not start again at a corner.
        start = end;
    }
}
