/*
 * Ties the one-step event tutorial to the streak race by returning its type.
 */
#include "game/events/framework/tutorials/one_step_event_tutorial.h"

class StreakRaceTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::StreakRace; }
};

REGISTER_TYPE(StreakRaceTutorial);
