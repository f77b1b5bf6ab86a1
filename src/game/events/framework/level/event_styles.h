#pragma once

#include "game/events/framework/in_game_event_system.h"
#include "game/level_ui/styles/stylized_component.h"

namespace InGameEvents {

/// Gives the component the look that the event's downloaded template holds for it; without the event, its own.
template <class Event>
void StyleByEvent(StylizedComponent& component) {
    const Ref<Event> event = InGameEventSystem::Instance()->GetInGameEvent<Event>();
    component.Initialize(event ? event->GetAsset(component) : nullptr);
}

} // namespace InGameEvents
