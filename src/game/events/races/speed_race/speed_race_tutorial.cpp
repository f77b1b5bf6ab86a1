/*
 * Registers a one-step tutorial that the framework matches to the speed race event.
 */
#include "game/events/framework/tutorials/one_step_event_tutorial.h"

class SpeedRaceTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::SpeedRace; }
};

REGISTER_TYPE(SpeedRaceTutorial);
