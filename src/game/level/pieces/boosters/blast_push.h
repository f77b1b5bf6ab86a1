#pragma once

#include "game/level/pieces/unit.h"

/// Jolts the pieces around a blast away from it and back, squashing the bubbles. None is pushed through a wall.
void ApplyPopEffectToNeighbors(const std::vector<Ref<Unit>>& neighbors, Vec2 blastPosition);
