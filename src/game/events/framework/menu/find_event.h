#pragma once

#include "game/events/framework/in_game_event_system.h"

namespace InGameEvents {

/// The first event that has the face `Face`, one of the interfaces that an event may add; empty when none has. The
/// rest of the game finds an event of its own rules by what it does, never by its class.
template <class Face>
Ref<InGameEvent> FindEventWith() {
    for (const Ref<InGameEvent>& event : InGameEventSystem::Instance()->AllEvents()) {
        if (event.Is<Face>()) {
            return event;
        }
    }
    return nullptr;
}

} // namespace InGameEvents
