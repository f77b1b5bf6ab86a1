#pragma once

#include "game/level/pieces/unit.h"

// NOT BUILT YET
/// A piece that is collected by touching something, never by hits: a hive or a key.
class CollisionUnit : public Unit {
public:
    bool collisionDetection = true;
};
