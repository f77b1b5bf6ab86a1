/*
 * Geometry of outlines: reads corners, rounds them into lines of short steps, and shifts, thickens
 * or measures those lines. Corners from ReadCorners or ReadArea go through Rounded to become a
 * Line, which Offset and Band build on. Closed outlines don't repeat their first point at the end;
 * functions for them wrap round by index instead. AddStep keeps neighbouring points apart while a
 * line is built, and SpansAt is the base of both Contains and AreaBetween.
 */
#include "baker/levels/outline.h"

#include <algorithm>
#include <numbers>

namespace baker::levels {

namespace {

constexpr double DEGREES_PER_STEP = 9;
/// The physics takes no shorter edge.
constexpr double SHORTEST_STEP = 0.03;

// A quarter turn clockwise: up, (0, 1), becomes (1, 0). The negated result points left.
Point RightOf(Point direction) {
    return {direction.y, -direction.x};
}

double Cross(Point first, Point second) {
    return first.x * second.y - first.y * second.x;
}

// A point too close to the previous one is dropped, so a line can end up with fewer points than
// were offered.
void AddStep(Line& line, Point point) {
    if (line.empty() || glm::distance(line.back(), point) > SHORTEST_STEP) {
        line.push_back(point);
    }
}

/// Turns `start` about the centre, counter-clockwise for a positive angle.
void AddArc(Line& line, Point center, Point start, double radians) {
    // 80 degrees take 9 steps, thus 10 points with both ends. At least one step keeps a zero angle
    // from dividing by zero below.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::degrees(std::abs(radians)) / DEGREES_PER_STEP)));
    const Point spoke = start - center;
    for (int step = 0; step <= steps; ++step) {
        const double angle = radians * step / steps;
        AddStep(line, center + spoke * std::cos(angle) - RightOf(spoke) * std::sin(angle));
    }
}

// Positive for a left turn, negative for a right one, 0 for straight on.
double TurnAt(Point before, Point corner, Point after) {
    return std::atan2(Cross(corner - before, after - corner), glm::dot(corner - before, after - corner));
}

} // namespace

Corners ReadCorners(const Entry& list, Point origin) {
    Corners corners;
    for (const Entry& item : list.Items()) {
        const std::vector<Entry> numbers = item.Items();
        if (numbers.size() != 2 && numbers.size() != 3) {
            item.Fail("expected [x, y] or [x, y, radius]");
        }
        Corner corner{origin + Point(numbers[0].Number(), numbers[1].Number())};
        if (numbers.size() == 3) {
            corner.radius = numbers[2].Number();
        }
        corners.push_back(corner);
    }
    if (corners.size() < 2) {
        list.Fail("expected two points or more");
    }
    return corners;
}

// The order of the corners stays, so a counter-clockwise outline comes out clockwise.
Corners Mirrored(Corners corners) {
    for (Corner& corner : corners) {
        corner.position.x = -corner.position.x;
    }
    return corners;
}

Corners ReadArea(const Entry& area, Point center) {
    if (area["points"]) {
        // Points are written relative to the zone, so subtracting the centre makes them relative
        // to the area, as the corners made from `size` already are.
        return ReadCorners(area["points"], -center);
    }
    const Point half = area.Required("size").Pair() / 2.0;
    return {{-half}, {{half.x, -half.y}}, {half}, {{-half.x, half.y}}};
}

Line Rounded(const Corners& given, bool isClosed) {
    Corners corners = given;
    const auto isRepeat = [](const Corner& first, const Corner& second) {
        return glm::distance(first.position, second.position) < SHORTEST_STEP;
    };
    // A side of no length has no direction to normalize, so neighbouring repeats must go before
    // turns are measured.
    corners.erase(std::unique(corners.begin(), corners.end(), isRepeat), corners.end());

    const size_t count = corners.size();
    const auto at = [&](size_t index) { return corners[index % count].position; };
    // How much of each side a corner's arc would like to take.
    std::vector<double> wishes(count);
    // The ends of an open line have no turn; their wish stays 0 and they are kept as plain points.
    // Adding count before subtracting 1 keeps the unsigned index from going below zero.
    for (size_t index = isClosed ? 0 : 1; index < count - !isClosed; ++index) {
        const double turn = TurnAt(at(index + count - 1), at(index), at(index + 1));
        wishes[index] = corners[index].radius * std::tan(std::abs(turn) / 2);
    }
    // When two arcs want more than their common side has, both shrink alike: wishes of 1 and 1 on
    // a side of 1.5 give 0.75 each. The caller has skipped tiny wishes, so the sum is not zero.
    const auto shareOfSide = [&](size_t index, size_t neighbour) {
        return std::min(1.0, glm::distance(at(index), at(neighbour)) / (wishes[index] + wishes[neighbour % count]));
    };

    Line line;
    for (size_t index = 0; index < count; ++index) {
        const size_t before = index + count - 1;
        if (wishes[index] < SHORTEST_STEP) {
            AddStep(line, at(index));
            continue;
        }
        const double share = std::min(shareOfSide(index, before), shareOfSide(index, index + 1));
        const double turn = TurnAt(at(before), at(index), at(index + 1));
        const Point incoming = glm::normalize(at(index) - at(before));
        // The radius shrinks by the same share as the wish, so the arc still touches both sides.
        // Heading right into a corner at (0, 0) and then up, with radius 1, it starts at (-1, 0),
        // turns about (-1, 1) and ends at (0, 1).
        const Point start = at(index) - incoming * wishes[index] * share;
        AddArc(line, start - RightOf(incoming) * std::copysign(corners[index].radius * share, turn), start, turn);
    }
    if (isClosed && glm::distance(line.front(), line.back()) <= SHORTEST_STEP) {
        line.pop_back();
    }
    return line;
}

// A positive distance shifts to the right of the line's direction, which is outwards for a
// counter-clockwise outline. Neighbouring points must differ.
Line Offset(const Line& line, double distance, bool isClosed) {
    const size_t count = line.size();
    const auto normalAfter = [&](size_t index) {
        return RightOf(glm::normalize(line[(index + 1) % count] - line[index % count]));
    };
    Line moved;
    for (size_t index = 0; index < count; ++index) {
        // The end of an open line has one side, whose normal then serves as both.
        const Point before = normalAfter(isClosed || index > 0 ? index + count - 1 : index);
        const Point after = normalAfter(isClosed || index + 1 < count ? index : index - 1);
        // Lengthens the shift at corners so that both sides move by the full distance: d on a
        // straight run, d times the root of 2 at a right angle.
        AddStep(moved, line[index] + (before + after) * distance / (1 + glm::dot(before, after)));
    }
    return moved;
}

Line Band(const Line& line, double width) {
    Line band;
    // Goes along the right side, round the end, and back along the other side, which is the right
    // one for the reversed line. The half turns are counter-clockwise, so the caps bulge beyond
    // the ends and the band is counter-clockwise.
    for (const Line& way : {line, Line(line.rbegin(), line.rend())}) {
        for (const Point point : Offset(way, width / 2, false)) {
            AddStep(band, point);
        }
        AddArc(band, way.back(), band.back(), std::numbers::pi);
    }
    // The second cap comes back to the start of the band, which a closed outline must not repeat.
    band.pop_back();
    return band;
}

Line CounterClockwise(Line outline) {
    double area = 0;
    for (size_t index = 0; index < outline.size(); ++index) {
        // Sums twice the signed area, of which just the sign matters: it is negative for a
        // clockwise outline.
        area += Cross(outline[index], outline[(index + 1) % outline.size()]);
    }
    if (area < 0) {
        std::ranges::reverse(outline);
    }
    return outline;
}

std::vector<Span> SpansAt(const Line& outline, double height) {
    std::vector<double> crossings;
    for (size_t index = 0; index < outline.size(); ++index) {
        const Point from = outline[index];
        const Point to = outline[(index + 1) % outline.size()];
        // A corner exactly at this height counts as below it, so an outline passing through it
        // crosses once, not twice. Level sides are skipped, which also avoids dividing by zero.
        if ((from.y > height) != (to.y > height)) {
            crossings.push_back(from.x + (to.x - from.x) * (height - from.y) / (to.y - from.y));
        }
    }
    std::ranges::sort(crossings);
    std::vector<Span> spans;
    // Crossings alternate between entering and leaving: -3, -1, 1, 3 give the spans -3 to -1 and 1
    // to 3.
    for (size_t index = 1; index < crossings.size(); index += 2) {
        spans.push_back({crossings[index - 1], crossings[index]});
    }
    return spans;
}

bool Contains(const Line& outline, Point point) {
    return std::ranges::any_of(SpansAt(outline, point.y),
                               [&](const Span& span) { return point.x >= span.left && point.x <= span.right; });
}

double AreaBetween(const Line& outline, double bottom, double top) {
    constexpr double SLICE = 0.25;
    double area = 0;
    // Measures each slice at its middle and counts it whole, so the result is approximate: from 1
    // down to 0.1 four slices count, as the last middle is 0.125.
    for (double height = top - SLICE / 2; height > bottom; height -= SLICE) {
        for (const Span& span : SpansAt(outline, height)) {
            area += (span.right - span.left) * SLICE;
        }
    }
    return area;
}

// Treats the line as open, without a side from last to first. Fewer than two points give infinity.
double DistanceTo(const Line& line, Point point) {
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t index = 1; index < line.size(); ++index) {
        const Point side = line[index] - line[index - 1];
        // Clamping keeps the nearest point on the side: from (6, 0) to the side (0, 0) to (4, 0)
        // the ratio 1.5 becomes 1, and the distance is 2.
        const double ratio = std::clamp(glm::dot(point - line[index - 1], side) / glm::dot(side, side), 0.0, 1.0);
        nearest = std::min(nearest, glm::distance(point, line[index - 1] + side * ratio));
    }
    return nearest;
}

} // namespace baker::levels
