#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

enum class SurvivalRoadRaceState { Passive, ReadyToStart, Active, Finished, WaitingForNewRace };

// NOT BUILT YET
/// A race in which one lost level is the end.
class SurvivalRoad : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    SurvivalRoadRaceState RaceState() { return {}; }
    Ref<Panel> SurvivalRoadPanel() { return nullptr; }
    Ref<Panel> SurvivalRoadFullScreenPanel() { return nullptr; }
    bool IsReadyToShowAfterLevel(bool isLevelUp) { return false; }
    int CurrentStepIndex() { return 0; }
    int StepCount() { return 0; }
};

} // namespace InGameEvents
