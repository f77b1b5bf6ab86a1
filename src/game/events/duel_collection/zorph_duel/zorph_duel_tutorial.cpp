/*
 * Ties the shared one-step tutorial to the duel's event type and registers it.
 */
#include "game/events/framework/tutorials/one_step_event_tutorial.h"

class ZorphDuelTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::ZorphDuel; }
};

REGISTER_TYPE(ZorphDuelTutorial);
