#pragma once

#include "engine/scene/component.h"
#include "game/menu/flow/command_template.h"

// NOT BUILT YET
/// Runs the tutorials of the live events.
class InGameEventTutorialManager : public Component {
public:
    std::vector<CommandTemplate> CheckTutorials() { return {}; }
};
