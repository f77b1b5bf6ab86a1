#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

enum class StreakRaceState { Passive, ReadyToStart, Active, Finished };

// NOT BUILT YET
/// A race of win streaks.
class StreakRace : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    StreakRaceState RaceState() { return {}; }
    void InitiateTheRace() {}
    Ref<Panel> StreakRaceFullScreenPanel() { return nullptr; }
    int CurrentMultiplier() { return 1; }
};

} // namespace InGameEvents
