#include "baker/levels/field.h"

#include <fmt/format.h>

namespace baker::levels {

namespace {

/// That of the widest stroke of an environment's wall.
constexpr double WALL_WIDTH = 0.44;
/// How far the walls reach above the first shape: out of every view, and above any pile.
constexpr double HEADROOM = 30;
/// Between these heights of a zone, its shaft widens to the next zone's top.
constexpr double SHAFT_END = -8.4;
constexpr double NEXT_TOP = -9.4;

/// The ground is the nearly level floor below this height of the last zone.
constexpr double HIGHEST_GROUND = -3;
constexpr double STEEPEST_GROUND = 0.4;
/// The game lowers the ground's line by 0.35, which must leave it above the floor.
constexpr double GROUND_LIFT = 0.6;

struct Sides {
    Corners left;
    Corners right;
};

Sides ReadSides(const Entry& given, const Entry& namedShapes, Point center) {
    if (given.IsList()) {
        const Corners right = ReadCorners(given, center);
        return {Mirrored(right), right};
    }
    if (given.IsMap()) {
        given.Allow({"left", "right"});
        return {ReadCorners(given.Required("left"), center), ReadCorners(given.Required("right"), center)};
    }
    constexpr std::string_view FLIPPED = " flipped";
    std::string name = given.Text();
    const bool isFlipped = name.ends_with(FLIPPED);
    name.resize(name.size() - (isFlipped ? FLIPPED.size() : 0));
    if (!namedShapes[name]) {
        given.Fail(fmt::format("there is no shape \"{}\"", name));
    }
    const Sides sides = ReadSides(namedShapes[name], {}, center);
    return isFlipped ? Sides{Mirrored(sides.right), Mirrored(sides.left)} : sides;
}

/// Drops the floor: from the gate, or from its lowest point above that, the side runs straight down.
void OpenAtGate(Corners& side, Point center) {
    const double gate = center.y + GATE_HEIGHT;
    const auto below = std::ranges::find_if(side, [&](const Corner& corner) { return corner.position.y <= gate; });
    if (below != side.end() && below != side.begin()) {
        const Point from = std::prev(below)->position;
        const Point crossing = glm::mix(from, below->position, (from.y - gate) / (from.y - below->position.y));
        side.erase(below, side.end());
        side.push_back({crossing});
    } else {
        const auto lowest = std::ranges::min_element(side, {}, [](const Corner& corner) { return corner.position.y; });
        side.erase(std::next(lowest), side.end());
    }
    side.push_back({{side.back().position.x, center.y + SHAFT_END}});
}

void Extend(Corners& wall, Corners side, size_t zone, bool isLast) {
    const Point top = side.front().position;
    wall.push_back({{top.x, zone == 0 ? top.y + HEADROOM : CenterOfZone(zone - 1).y + NEXT_TOP}});
    if (!isLast) {
        OpenAtGate(side, CenterOfZone(zone));
    }
    wall.insert(wall.end(), side.begin(), side.end());
}

} // namespace

Field::Field(const std::vector<Entry>& zoneShapes, const Entry& namedShapes)
    : lastCenter(CenterOfZone(zoneShapes.size() - 1)) {
    Sides walls;
    for (size_t zone = 0; zone < zoneShapes.size(); ++zone) {
        const Sides sides = ReadSides(zoneShapes[zone], namedShapes, CenterOfZone(zone));
        Extend(walls.left, sides.left, zone, zone + 1 == zoneShapes.size());
        Extend(walls.right, sides.right, zone, zone + 1 == zoneShapes.size());
    }
    walls.left.insert(walls.left.end(), walls.right.rbegin(), walls.right.rend());
    inside = Rounded(walls.left, false);
}

void Field::AddInnerWall(const Entry& wall, Point zoneCenter) {
    wall.Allow({"line", "island", "mirror"});
    const bool isIsland = bool(wall["island"]);
    const Corners given = ReadCorners(isIsland ? wall["island"] : wall.Required("line"), zoneCenter);
    std::vector<Corners> copies{given};
    if (wall["mirror"].Flag()) {
        copies.push_back(Mirrored(given));
    }
    for (const Corners& corners : copies) {
        const Line line = Rounded(corners, isIsland);
        const Line outline = isIsland ? CounterClockwise(line) : Band(line, WALL_WIDTH);
        innerOutlines.push_back(outline);
        innerWalls.push_back(
            {{"use", "level/wall"},
             {"SpriteShape.open", !isIsland},
             {"SpriteShape.points", ToSpline(isIsland ? Offset(outline, -WALL_WIDTH / 2, true) : line)},
             {"PolygonCollider.points", ToJson(outline)}});
    }
}

Span Field::SpanAt(double height, const Entry& asker) const {
    const std::vector<Span> spans = SpansAt(inside, height);
    if (spans.empty()) {
        asker.Fail("the field does not reach that height");
    }
    return {spans.front().left, spans.back().right};
}

double Field::DepthOf(Point point) const {
    return DistanceTo(inside, point) * (Contains(inside, point) ? 1 : -1);
}

double Field::AreaBetween(double bottom, double top) const {
    double area = levels::AreaBetween(inside, bottom, top);
    for (const Line& outline : innerOutlines) {
        area -= levels::AreaBetween(outline, bottom, top);
    }
    return area;
}

Json Field::BackNode() const {
    return {{"SpriteShape.points", ToSpline(Offset(inside, WALL_WIDTH / 2, false))}};
}

Json Field::WallNodes() const {
    Json nodes = innerWalls;
    nodes.push_back({{"use", "level/wall"},
                     {"SpriteShape.points", ToSpline(Offset(inside, WALL_WIDTH / 2, false))},
                     {"EdgeCollider.points", ToJson(inside)}});
    const Json grounds = GroundNodes();
    nodes.insert(nodes.end(), grounds.begin(), grounds.end());
    return nodes;
}

Json Field::GroundNodes() const {
    Json nodes = Json::array();
    Line run;
    for (size_t index = 0; index + 1 < inside.size(); ++index) {
        const Point from = inside[index];
        const Point step = inside[index + 1] - from;
        const bool isGround = from.y < lastCenter.y + HIGHEST_GROUND && std::abs(step.y) < STEEPEST_GROUND * step.x;
        if (isGround || !run.empty()) {
            run.push_back(from + Point(0, GROUND_LIFT));
        }
        if (!isGround && !run.empty()) {
            nodes.push_back({{"use", "level/ground"}, {"EdgeCollider.points", ToJson(std::exchange(run, {}))}});
        }
    }
    return nodes;
}

} // namespace baker::levels
