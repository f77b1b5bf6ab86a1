/*
 * Records where a node has been and draws a ribbon through those points. `LateUpdate` ages the
 * points, adds one once the node has moved far enough, and drops the old ones from the front, so
 * the list runs from tail to head. `Paint` measures the whole list first, then joins neighbouring
 * points with quads whose width and tint `EdgesAt` samples from the keys.
 */
#include "engine/particles/trail_renderer.h"

#include "engine/assets/shorthand.h"
#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/particles/particle_values.h"

namespace {

/// A shorter move adds no point.
constexpr float SHORTEST_SEGMENT = 0.03f;
constexpr size_t MOST_POINTS = 128;

} // namespace

REGISTER_TYPE(TrailRenderer);
REGISTER_RENDERER_SHORTHANDS(TrailRenderer);

void TrailRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", sprite);
    fields("seconds", seconds);
    fields("width", width);
    fields("widthOverLength", widthOverLength);
    fields("colorOverLength", colorOverLength);
    fields("unscaledTime", unscaledTime);
}

Rect TrailRenderer::Bounds() const {
    // Starting from the node keeps the bounds defined while there are no points.
    Rect bounds{node->Position(), node->Position()};
    for (const Point& point : points) {
        bounds = bounds.Union(Rect::FromCenter(point.position, Vec2(width)));
    }
    return bounds;
}

void TrailRenderer::Paint(Painter& painter) {
    if (points.size() < 2) {
        return;
    }
    const auto lengthUpTo = [this](size_t index) {
        return Distance(points[index - 1].position, points[index].position);
    };
    float length = 0;
    for (size_t index = 1; index < points.size(); index++) {
        length += lengthUpTo(index);
    }

    // The points are already in world space.
    painter.SetTransform({});
    float covered = 0;
    std::array<Vertex, 2> behind = EdgesAt(0, 1);
    for (size_t index = 1; index < points.size(); index++) {
        covered += lengthUpTo(index);
        // The ratio runs backwards, because the list starts at the tail. With segments of 1 and 3,
        // the middle point has covered 1 of 4 and gets 0.75.
        const std::array<Vertex, 2> ahead = EdgesAt(index, InverseLerp(length, 0, covered));
        painter.DrawQuad(sprite, {behind[0], behind[1], ahead[1], ahead[0]});
        behind = ahead;
    }
}

void TrailRenderer::LateUpdate() {
    for (Point& point : points) {
        point.age += unscaledTime ? Time::UnscaledDelta() : Time::Delta();
    }
    const Vec2 head = node->Position();
    if (points.empty() || Distance(points.back().position, head) >= SHORTEST_SEGMENT) {
        // One above the limit, since the new point is added before the oldest is dropped.
        points.reserve(MOST_POINTS + 1);
        points.push_back({head});
    }
    DropOldPoints();
}

void TrailRenderer::OnDisable() {
    Clear();
    Renderer::OnDisable();
}

void TrailRenderer::DropOldPoints() {
    // The newest point always stays: the next move starts from it.
    while (points.size() > MOST_POINTS || (points.size() > 1 && points.front().age > seconds)) {
        points.erase(points.begin());
    }
}

std::array<Vertex, 2> TrailRenderer::EdgesAt(size_t index, float ratio) const {
    // An inner point takes its direction from both neighbours, so the two quads that meet there
    // share one edge. The first and last have one neighbour and use themselves for the other.
    const Vec2 before = points[index == 0 ? 0 : index - 1].position;
    const Vec2 after = points[std::min(index + 1, points.size() - 1)].position;
    const Vec2 forward = Normalized(after - before);
    const Vec2 toLeft = Vec2(-forward.y, forward.x) * (width * SampleKeys(widthOverLength, ratio, 1.0f) / 2);
    const Color tint = SampleKeys(colorOverLength, ratio, Color::White());
    const Vec2 center = points[index].position;
    return {Vertex{center - toLeft, {1 - ratio, 0}, tint}, Vertex{center + toLeft, {1 - ratio, 1}, tint}};
}
