#pragma once

#include "game/events/framework/in_game_event.h"

namespace InGameEvents {

enum class StrikeCupState { Passive, ReadyToStart, Active, Finished };

// NOT BUILT YET
/// A cup against other players.
class StrikeCup : public InGameEvent {
public:
    StrikeCupState RaceState() { return {}; }
    Task CollectLifeGift() { return {}; }
    Ref<Panel> StrikeCupFullScreenPanel() { return nullptr; }
};

} // namespace InGameEvents
