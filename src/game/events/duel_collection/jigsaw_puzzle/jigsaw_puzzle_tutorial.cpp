#include "game/events/framework/tutorials/one_step_event_tutorial.h"

/// Started only from outside the menu's checks.
class JigsawPuzzleTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::JigsawPuzzle; }
};

REGISTER_TYPE(JigsawPuzzleTutorial);
