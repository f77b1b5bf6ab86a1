#pragma once

#include "baker/levels/thing.h"

namespace baker::levels {

struct Placed {
    Thing thing;
    /// From the zone's centre.
    Point position;
};

/// Reads a `place` list, in the order in which it is written. A map's "?" is one of the `colors`.
std::vector<Placed> ReadPlacements(const Entry& list, const Entry& legend, const Entry& colors);

} // namespace baker::levels
