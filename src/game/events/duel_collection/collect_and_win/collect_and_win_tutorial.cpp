#include "game/events/framework/tutorials/one_step_event_tutorial.h"

/// Started only from outside the menu's checks.
class CollectAndWinTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::CollectAndWin; }
};

REGISTER_TYPE(CollectAndWinTutorial);
