#pragma once

#include "baker/levels/field.h"

namespace baker::levels {

/// Makes the records of what holds pieces back in one zone.
class LockReader {
public:
    LockReader(const Field& field, Point zoneCenter, std::string zoneName)
        : field(field), zoneCenter(zoneCenter), zoneName(std::move(zoneName)) {}

    /// An entry of `chains`.
    Json FreeChain(const Entry& chain) const;
    /// An entry of `locks`.
    Json Lock(const Entry& lock) const;
    /// A lock in the middle of the zone's way out, chained to both walls.
    Json Gate(const Entry& goal) const;
    /// The node of an entry of `covers`, which hides these placed units.
    Json Cover(const Entry& cover, Json coveredUnits) const;

private:
    Json LockAt(const Entry& goal, Point position, const Entry& chains) const;
    Json ChainBetween(Point first, Point last, const Entry& options) const;

    const Field& field;
    Point zoneCenter;
    std::string zoneName;
};

} // namespace baker::levels
