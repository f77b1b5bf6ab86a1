#pragma once

#include "game/level/pieces/unit.h"

// NOT BUILT YET
/// A piece that holds several coloured ones: a shelf or a ring toss.
class MultiColorUnit : public Unit {
public:
    using Unit::Pop;
    virtual bool Pop(UnitColor color, PopResource resource, int maxIndex) { return false; }
};
