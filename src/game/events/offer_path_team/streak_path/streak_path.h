#pragma once

#include "game/events/framework/in_game_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// A path of rewards for a win streak.
class StreakPath : public InGameEvent {
public:
    Ref<Panel> StreakPathFullScreenPanel() { return nullptr; }
};

} // namespace InGameEvents
