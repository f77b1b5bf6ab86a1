#pragma once

#include "engine/core/math.h"

#include <vector>

/// Control points of bowed flights, for `Tween::Path` with `PathType::CatmullRom`, and places on arcs. Angles are
/// degrees counter-clockwise from the right.
namespace Extensions {

/// Nine points, clockwise from the top to the top.
std::vector<Vec2> GetCirclePath(Vec2 center, float radius);
/// Five points that bow to a random side.
std::vector<Vec2> GetCurvedPath(Vec2 firstPosition, Vec2 targetPosition);
/// Six points: to `checkPos`, then to the target in a wide bow away from the start.
std::vector<Vec2> GetCurvedPath(Vec2 firstPosition, Vec2 checkPos, Vec2 targetPosition);
/// Five points that bow to the right (1), to the left (-1) or to a random side.
std::vector<Vec2> GetCurvedLocalPath(Vec2 firstPosition, Vec2 targetPosition = Vec2(0),
                                     std::optional<int> perpendicularDirection = std::nullopt);
/// Five points to the origin that bow away from another object.
std::vector<Vec2> GetLongCurvedLocalPath(Vec2 referenceObjectLocalPosition, Vec2 firstPosition);

/// The unit side vector of the way from `checkPosition` to the target that points away from `firstPosition`.
Vec2 GetLongPerpendicular(Vec2 firstPosition, Vec2 checkPosition, Vec2 targetPosition);
/// The same for the way from the origin to `firstPosition`, away from another object.
Vec2 GetLongPerpendicular(Vec2 referenceObjectLocalPosition, Vec2 firstPosition);

/// From left to right on an arc about the top. `alignOnBounds` puts the last place on the arc's far end.
Vec2 GetPositionOnArc(Vec2 center, float radius, float startAngle, float arcOfCircle, int totalObjectCount,
                      int objectIndex, bool alignOnBounds);
std::vector<Vec2> GetPositionsOnArc(Vec2 center, float radius, float startAngle, float arcOfCircle,
                                    int totalPositionCount, bool alignOnBounds);
/// Fills arcs from the outermost inwards. With `sameLengthArcs` the outer ones are raised but not widened.
Vec2 GetPositionOnMultipleArcs(Vec2 center, float radius, float offsetBetweenArcs, float arcOfCircle,
                               int maxObjectCountOnArc, int totalObjectCount, int objectIndex, bool sameLengthArcs);

inline float EaseIn(float ratio) {
    return ratio * ratio * ratio;
}

} // namespace Extensions
