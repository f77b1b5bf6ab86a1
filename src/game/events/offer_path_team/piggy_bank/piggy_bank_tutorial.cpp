/*
 * Binds the shared one-step event tutorial to the piggy bank through its event type.
 */
#include "game/events/framework/tutorials/one_step_event_tutorial.h"

class PiggyBankTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::PiggyBank; }
};

REGISTER_TYPE(PiggyBankTutorial);
