#pragma once

#include "baker/levels/entry.h"

namespace baker::levels {

using Line = std::vector<Point>;

struct Corner {
    Point position;
    double radius = 0.6;
};
using Corners = std::vector<Corner>;

/// From where to where a level line lies inside an outline.
struct Span {
    double left = 0;
    double right = 0;
};

/// Reads a list of `[x, y]` or `[x, y, radius]`, and moves it by `origin`.
Corners ReadCorners(const Entry& list, Point origin);
Corners Mirrored(Corners corners);
/// The corners of an area about its centre: its `points`, which are given in the zone like the centre, or a box of
/// its `size`.
Corners ReadArea(const Entry& area, Point center);

/// Short straight steps through rounded corners. A radius shrinks to what the sides beside it have room for.
Line Rounded(const Corners& corners, bool isClosed);
/// The line moved to the right of its way.
Line Offset(const Line& line, double distance, bool isClosed);
/// The outline of a band along an open line, with round ends.
Line Band(const Line& line, double width);
Line CounterClockwise(Line outline);

/// These take an open line as closed.
std::vector<Span> SpansAt(const Line& outline, double height);
bool Contains(const Line& outline, Point point);
double AreaBetween(const Line& outline, double bottom, double top);

double DistanceTo(const Line& line, Point point);

} // namespace baker::levels
