/*
 * Turns the given points into one line from the node's own place and moves the node along it, at a
 * pace that does not depend on how far apart the corners are. `ReadStart` builds the corners and
 * their distances once, before the first `Show`, which looks up progress as a distance along the
 * line.
 */
#include "engine/animation/tweening/path_playback.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

namespace {

constexpr int PIECES_PER_SPAN = 24;
constexpr float SAME_POINT_DISTANCE = 1e-4f;

std::vector<Vec2> Smoothed(const std::vector<Vec2>& points) {
    std::vector<Vec2> line;
    const std::size_t last = points.size() - 1;
    for (std::size_t span = 0; span < last; ++span) {
        const Vec2 from = points[span];
        const Vec2 to = points[span + 1];
        // The curve needs a neighbour on both sides of a span. At the ends one is mirrored, so (0,
        // 0) and (2, 0) get (-2, 0) before them.
        const Vec2 before = span > 0 ? points[span - 1] : from * 2.0f - to;
        const Vec2 after = span + 1 < last ? points[span + 2] : to * 2.0f - from;
        for (int piece = 0; piece < PIECES_PER_SPAN; ++piece) {
            line.push_back(glm::catmullRom(before, from, to, after, static_cast<float>(piece) / PIECES_PER_SPAN));
        }
    }
    line.push_back(points.back());
    return line;
}

} // namespace

float PathPlayback::ReadStart() {
    const Vec2 start = isLocal ? node->LocalPosition() : node->Position();
    std::vector<Vec2> line{start};
    for (const Vec2& point : points) {
        const Vec2 corner = isRelative ? start + point : point;
        // A stretch without length would have no direction to face.
        if (Distance(line.back(), corner) > SAME_POINT_DISTANCE) {
            line.push_back(corner);
        }
    }
    points = type == PathType::CatmullRom ? Smoothed(line) : line;

    lengths = {0};
    for (std::size_t index = 1; index < points.size(); ++index) {
        lengths.push_back(lengths.back() + Distance(points[index - 1], points[index]));
    }
    return lengths.back();
}

void PathPlayback::Show(float progress, int) {
    if (points.size() < 2) {
        return;
    }
    const float length = lengths.back() * progress;
    // Stays between 1 and the last corner, so `next - 1` exists. With lengths 0, 5 and 11,
    // progress 0.5 means 5.5 and gives corner 2.
    const std::size_t next = std::lower_bound(lengths.begin() + 1, lengths.end() - 1, length) - lengths.begin();
    const Vec2 from = points[next - 1];
    const Vec2 to = points[next];
    const Vec2 position = progress >= 1 ? to : Lerp(from, to, InverseLerp(lengths[next - 1], lengths[next], length));
    isLocal ? node->SetLocalPosition(position) : node->SetPosition(position);
    if (facingOffset) {
        const float degrees = AngleOf(to - from) - *facingOffset;
        isLocal ? node->SetLocalRotation(degrees) : node->SetRotation(degrees);
    }
}
