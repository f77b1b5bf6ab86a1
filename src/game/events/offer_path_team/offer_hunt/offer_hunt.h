#pragma once

#include "game/events/framework/in_game_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// An offer that won levels improve.
class OfferHunt : public InGameEvent {
public:
    Ref<Panel> OfferHuntPanel() { return nullptr; }
};

} // namespace InGameEvents
