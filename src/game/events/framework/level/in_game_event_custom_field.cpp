/*
 * Reads the event's type as a required field and finds the event by it on demand.
 */
#include "game/events/framework/level/in_game_event_custom_field.h"

#include "game/events/framework/in_game_event_system.h"

REGISTER_TYPE(InGameEventCustomField);

using namespace InGameEvents;

void InGameEventCustomField::Describe(Fields& fields) {
    fields.Required("inGameEventType", inGameEventType);
}

const Ref<InGameEvent>& InGameEventCustomField::InGameEvent() {
    // An empty result is not final: the next call looks again.
    if (!inGameEvent) {
        inGameEvent = InGameEventSystem::Instance()->GetInGameEvent(inGameEventType);
    }
    return inGameEvent;
}
