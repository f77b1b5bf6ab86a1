#pragma once

#include "game/events/framework/in_game_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// Rewards a number of won levels with gold.
class GoldRush : public InGameEvent {
public:
    Ref<Panel> GoldRushFullScreenPanel() { return nullptr; }
};

} // namespace InGameEvents
