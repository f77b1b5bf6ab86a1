/*
 * Adds each move to the held change: {5, 0} becomes {3, 2} at place 3, then {6, -1} at place 6.
 */
#include "game/events/races/racers/place_change.h"

namespace InGameEvents::RacerSystem {

PlaceChange TrackPlace(const std::optional<PlaceChange>& held, int newPlace) {
    return {newPlace, held ? held->second + held->first - newPlace : 0};
}

} // namespace InGameEvents::RacerSystem
