/*
 * Computes points for curved flights and for placing objects on arcs, holding no state. The bowed
 * paths all come from Bow, and differ in how they choose the side and the depth of the bulge. That
 * side is either picked by the caller or at random, or found by GetLongPerpendicular, which turns
 * away from a given point. The arc functions turn an index into an angle, running clockwise from
 * the left end.
 */
#include "game/foundation/extensions/paths.h"

#include "engine/core/random.h"

namespace Extensions {

namespace {

constexpr float MAX_AMPLITUDE = 1.5f;
constexpr float LENGTH_PER_AMPLITUDE = 2.5f;
constexpr int CIRCLE_STEPS = 8;

Vec2 RightOf(Vec2 direction) {
    // A quarter turn clockwise, at length 1: a way straight up gives (1, 0).
    return Normalized({direction.y, -direction.x});
}

float AmplitudeFor(Vec2 way) {
    // The bulge grows with the distance up to a limit: a way of 2 gives 0.8, and from 3.75 on it
    // stays at 1.5.
    return std::min(Length(way) / LENGTH_PER_AMPLITUDE, MAX_AMPLITUDE);
}

/// Five points, of which the middle one lies `bulge` off the straight way.
std::vector<Vec2> Bow(Vec2 from, Vec2 to, Vec2 bulge) {
    const Vec2 way = to - from;
    // The factors 0.75, 1 and 0.75 follow the parabola 4t(1 - t) at a quarter, a half and three
    // quarters of the way, which keeps the bow even.
    return {from, from + 0.25f * way + 0.75f * bulge, from + 0.5f * way + bulge, from + 0.75f * way + 0.75f * bulge,
            to};
}

/// The angle of the left end of an arc about the top.
float LeftEndOf(float arcOfCircle) {
    return 90 + arcOfCircle / 2;
}

Vec2 DirectionAt(float degrees) {
    return Rotated({1, 0}, degrees);
}

} // namespace

std::vector<Vec2> GetCirclePath(Vec2 center, float radius) {
    std::vector<Vec2> points;
    for (int step = 0; step <= CIRCLE_STEPS; ++step) {
        // The remainder brings the last step back to angle 0, so the path closes on exactly its
        // first point.
        points.push_back(center +
                         Rotated({0, radius}, -360.0f * static_cast<float>(step % CIRCLE_STEPS) / CIRCLE_STEPS));
    }
    return points;
}

std::vector<Vec2> GetCurvedPath(Vec2 firstPosition, Vec2 targetPosition) {
    return GetCurvedLocalPath(firstPosition, targetPosition);
}

std::vector<Vec2> GetCurvedPath(Vec2 firstPosition, Vec2 checkPos, Vec2 targetPosition) {
    const Vec2 side = GetLongPerpendicular(firstPosition, checkPos, targetPosition);
    // The bulge is half the distance and has no upper limit, unlike the other bows: a way of 4
    // swings out by 2.
    std::vector<Vec2> points = Bow(checkPos, targetPosition, side * Distance(checkPos, targetPosition) / 2.0f);
    points.insert(points.begin(), firstPosition);
    return points;
}

std::vector<Vec2> GetCurvedLocalPath(Vec2 firstPosition, Vec2 targetPosition,
                                     std::optional<int> perpendicularDirection) {
    // The given direction is used as a factor, so 0 would make the path straight.
    const int side = perpendicularDirection ? *perpendicularDirection : Random::Value() < 0.5f ? -1 : 1;
    const Vec2 way = targetPosition - firstPosition;
    return Bow(firstPosition, targetPosition, RightOf(way) * AmplitudeFor(way) * static_cast<float>(side));
}

std::vector<Vec2> GetLongCurvedLocalPath(Vec2 referenceObjectLocalPosition, Vec2 firstPosition) {
    const Vec2 side = GetLongPerpendicular(referenceObjectLocalPosition, firstPosition);
    // The way ends at the origin, so the length of `firstPosition` is also the length of the way.
    return Bow(firstPosition, Vec2(0), side * AmplitudeFor(firstPosition));
}

Vec2 GetLongPerpendicular(Vec2 firstPosition, Vec2 checkPosition, Vec2 targetPosition) {
    const Vec2 middle = (checkPosition + targetPosition) / 2.0f;
    const Vec2 side = RightOf(middle - checkPosition);
    // Compares the points one unit to either side of the middle and takes the farther. For a way
    // from (0, 0) to (4, 0) and a start at (0, 3), (2, -1) is farther than (2, 1), so the side is
    // (0, -1). On a tie, as with a start on the line itself, the left side wins.
    return Distance(firstPosition, middle + side) > Distance(firstPosition, middle - side) ? side : -side;
}

Vec2 GetLongPerpendicular(Vec2 referenceObjectLocalPosition, Vec2 firstPosition) {
    return GetLongPerpendicular(referenceObjectLocalPosition, Vec2(0), firstPosition);
}

Vec2 GetPositionOnArc(Vec2 center, float radius, float startAngle, float arcOfCircle, int totalObjectCount,
                      int objectIndex, bool alignOnBounds) {
    // With an arc of 60 degrees and three objects, aligned places are at 120, 90 and 60 degrees,
    // others at 120, 100 and 80. Leaving the far end free suits a full circle, where both ends are
    // the same place.
    const int steps = totalObjectCount - (alignOnBounds ? 1 : 0);
    // A lone object cannot be on both ends, and stands in the middle.
    const float share =
        steps > 0 ? static_cast<float>(objectIndex % totalObjectCount) / static_cast<float>(steps) : 0.5f;
    return center + radius * DirectionAt(LeftEndOf(arcOfCircle) + startAngle - arcOfCircle * share);
}

std::vector<Vec2> GetPositionsOnArc(Vec2 center, float radius, float startAngle, float arcOfCircle,
                                    int totalPositionCount, bool alignOnBounds) {
    std::vector<Vec2> points;
    for (int index = 0; index < totalPositionCount; ++index) {
        points.push_back(
            GetPositionOnArc(center, radius, startAngle, arcOfCircle, totalPositionCount, index, alignOnBounds));
    }
    return points;
}

Vec2 GetPositionOnMultipleArcs(Vec2 center, float radius, float offsetBetweenArcs, float arcOfCircle,
                               int maxObjectCountOnArc, int totalObjectCount, int objectIndex, bool sameLengthArcs) {
    const int perArc = std::max(maxObjectCountOnArc, 1);
    // The count of arcs is rounded up: 7 objects at 3 per arc need three, so the last index is 2.
    const int lastArc = (totalObjectCount + perArc - 1) / perArc - 1;
    const int arc = objectIndex / perArc;
    const int remainder = totalObjectCount % perArc;
    // A remainder of 0 means that the last arc is full, not empty.
    const int countOnArc = arc == lastArc && remainder != 0 ? remainder : perArc;
    const int place = objectIndex % perArc % (countOnArc + 1);
    // The ends of the arc stay free: on 90 degrees two objects stand at 105 and 75, and a single
    // one at the top.
    const float angle =
        LeftEndOf(arcOfCircle) - arcOfCircle * static_cast<float>(place + 1) / static_cast<float>(countOnArc + 1);
    // The last arc lies at `radius` itself, and each earlier one is a further offset out.
    const float height = radius + static_cast<float>(lastArc - arc) * offsetBetweenArcs;
    return center + Vec2(sameLengthArcs ? radius : height, height) * DirectionAt(angle);
}

} // namespace Extensions
