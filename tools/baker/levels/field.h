#pragma once

#include "baker/levels/scene_json.h"

namespace baker::levels {

/// From the centre of one zone to that of the next.
inline constexpr double ZONE_SPACING = 22;
/// The height in a zone at which its walls turn into the shaft that leads to the next.
inline constexpr double GATE_HEIGHT = -6.3;

inline Point CenterOfZone(size_t index) {
    return {0, -ZONE_SPACING * static_cast<double>(index)};
}

/// The walls of a level: one line down the left, along the last zone's floor and up the right.
class Field {
public:
    /// Takes each zone's `field`, which is a shape or the name of one in `namedShapes`.
    Field(const std::vector<Entry>& zoneShapes, const Entry& namedShapes);

    /// Adds an entry of a zone's `walls`.
    void AddInnerWall(const Entry& wall, Point zoneCenter);

    /// From wall to wall at a height; `asker` is blamed when the field is not there.
    Span SpanAt(double height, const Entry& asker) const;
    /// How far a point lies inside the outer walls; negative outside.
    double DepthOf(Point point) const;
    /// The room for pieces.
    double AreaBetween(double bottom, double top) const;

    /// The nodes of the scene: the dark back, and those that draw and collide.
    Json BackNode() const;
    Json WallNodes() const;

private:
    Json GroundNodes() const;

    /// The side of the walls that pieces touch.
    Line inside;
    Json innerWalls = Json::array();
    std::vector<Line> innerOutlines;
    Point lastCenter;
};

} // namespace baker::levels
