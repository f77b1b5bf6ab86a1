/*
 * Ties the one-step event tutorial to the offer hunt through its event type.
 */
#include "game/events/framework/tutorials/one_step_event_tutorial.h"

class OfferHuntTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::OfferHunt; }
};

REGISTER_TYPE(OfferHuntTutorial);
