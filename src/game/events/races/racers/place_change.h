#pragma once

#include <optional>
#include <utility>

namespace InGameEvents::RacerSystem {

/// The player's 0-based place and its change since tracking began: positive after climbing, negative after falling.
/// The menu tells the player of such a change when they come back from a level.
using PlaceChange = std::pair<int, int>;

/// Notes a new place against the place at which tracking began, or begins tracking there.
PlaceChange TrackPlace(const std::optional<PlaceChange>& held, int newPlace);

} // namespace InGameEvents::RacerSystem
