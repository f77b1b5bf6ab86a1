#pragma once

#include "engine/scene/component.h"
#include "game/events/framework/in_game_event_type.h"
#include "game/menu/flow/command_template.h"

// NOT BUILT YET
/// Introduces one live event, and starts its first run.
class InGameEventTutorial : public Component {};

// NOT BUILT YET
/// Runs the tutorials of the live events.
class InGameEventTutorialManager : public Component {
public:
    std::vector<CommandTemplate> CheckTutorials() { return {}; }
    Ref<InGameEventTutorial> GetTutorial(InGameEvents::InGameEventType type) { return nullptr; }
    bool IsTutorialActive(const Ref<InGameEventTutorial>& tutorial) { return false; }
    void InitializeTutorial(const Ref<InGameEventTutorial>& tutorial) {}
};
