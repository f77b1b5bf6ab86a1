#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/level/pieces/unit_identity.h"

class Unit;

/// Sets up a known board in a level that is playing, for journeys and pictures.
namespace Stage {

/// Takes every piece off the field, and stops new ones from dropping in.
void Clear();
/// A piece by its catalog id. It hangs where it is put: gravity is off until the run ends.
Ref<Unit> Place(const std::string& unitId, Vec2 position, UnitState state = UnitState::Unlocked);
/// Touching bubbles from left to right, one for each letter: r, g, b, y, o, p for purple and k for pink.
std::vector<Ref<Unit>> PlaceRow(std::string_view colors, Vec2 start);
/// How many pieces of this kind are on the field.
int Count(const std::string& unitId);

} // namespace Stage
