/*
 * Ties a one-step tutorial to the first-try collection event; OneStepEventTutorial supplies the
 * rest.
 */
#include "game/events/framework/tutorials/one_step_event_tutorial.h"

class FirstTryCollectionTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override {
        return InGameEvents::InGameEventType::FirstTryCollection;
    }
};

REGISTER_TYPE(FirstTryCollectionTutorial);
