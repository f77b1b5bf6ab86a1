#pragma once

#include "game/level/pieces/unit.h"

/// How a block throws new pieces into the field. Each flies on a curve into the place of a bubble in view, which is
/// sent back to the top; without such a place it flies to the top itself. The level is not judged while one is in the
/// air.
struct UnitThrow {
    /// Reserves places for so many pieces, and throws them.
    void Launch(int count) const;

    std::shared_ptr<GameUnit> gameUnit;
    Vec2 from{0};
    UnitStyle style = UnitStyle::Default;
    /// Takes the highest places instead of any.
    bool prefersHighPlaces = false;
    /// Grows from nothing on the way.
    bool grows = false;
    /// Without a place to take, a piece reaches the top in the time of a flight to a place, not at the common pace.
    bool reachesTopInFlightTime = false;
    /// Without it a curve bows to a random side.
    std::optional<Vec2> bowsAwayFrom;
};
