/*
 * Registers a one-step tutorial that answers with the quick race as its event type.
 */
#include "game/events/framework/tutorials/one_step_event_tutorial.h"

class QuickRaceTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::QuickRace; }
};

REGISTER_TYPE(QuickRaceTutorial);
