#include "game/events/framework/in_game_event_catalog.h"

#include "engine/assets/assets.h"
#include "game/events/framework/in_game_event.h"

REGISTER_TYPE(InGameEvents::InGameEventCatalog);

namespace InGameEvents {

void InGameEventCatalog::Entry::Describe(Fields& fields) {
    fields.Required("event", event);
    fields("uiController", uiController);
}

std::vector<InGameEventCatalog::Entry> InGameEventCatalog::Entries() {
    std::vector<Entry> entries;
    std::set<InGameEventType> types;
    for (const Entry& entry : Assets::Load<InGameEventCatalog>("InGameEventCatalog")->events) {
        if (types.insert(entry.event.Template<InGameEvent>()->EventType()).second) {
            entries.push_back(entry);
        }
    }
    return entries;
}

void InGameEventCatalog::Describe(Fields& fields) {
    fields("events", events);
}

} // namespace InGameEvents
