/*
 * Ties the base class's one-step event tutorial to the strike cup by its type.
 */
#include "game/events/framework/tutorials/one_step_event_tutorial.h"

class StrikeCupTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::StrikeCup; }
};

REGISTER_TYPE(StrikeCupTutorial);
