#pragma once

#include "game/events/framework/in_game_event.h"

namespace InGameEvents {

enum class StreakRaceState { Passive, ReadyToStart, Active, Finished };

// NOT BUILT YET
/// A race of win streaks.
class StreakRace : public InGameEvent {
public:
    StreakRaceState RaceState() { return {}; }
    void InitiateTheRace() {}
    Ref<Panel> StreakRaceFullScreenPanel() { return nullptr; }
};

} // namespace InGameEvents
