/*
 * Loads the `InGameEventCatalog` asset and answers from its list: `Entries` gives what can be
 * instantiated, `Find` gives one entry by type. Both go through `AllEntries`, which asks `Assets`
 * each time. An entry with a prefab takes its type from that prefab, and its own `type` field
 * counts when there is none.
 */
#include "game/event_face/in_game_event_catalog.h"

#include "engine/assets/assets.h"
#include "game/event_face/in_game_event.h"

REGISTER_TYPE(InGameEvents::InGameEventCatalog);

namespace InGameEvents {

void InGameEventCatalog::Entry::Describe(Fields& fields) {
    fields("event", event);
    fields("uiController", uiController);
    fields("type", type);
    fields("menuFlow", menuFlow);
    fields("continueField", continueField);
    fields("preLevelBar", preLevelBar);
    fields("gameplayPin", gameplayPin);
    fields("activationTutorial", activationTutorial);
}

InGameEventType InGameEventCatalog::Entry::Type() const {
    return event ? event.Template<InGameEvent>()->EventType() : type.value_or(InGameEventType{});
}

std::vector<InGameEventCatalog::Entry> InGameEventCatalog::Entries() {
    std::vector<Entry> entries;
    std::set<InGameEventType> types;
    for (const Entry& entry : AllEntries()) {
        // The prefab is tested first, so an entry without one does not claim its type: of a bare
        // entry and two with prefabs, all of one type, the second is kept.
        if (entry.event && types.insert(entry.Type()).second) {
            entries.push_back(entry);
        }
    }
    return entries;
}

const std::vector<InGameEventCatalog::Entry>& InGameEventCatalog::AllEntries() {
    return Assets::Load<InGameEventCatalog>("InGameEventCatalog")->events;
}

const InGameEventCatalog::Entry* InGameEventCatalog::Find(InGameEventType type) {
    const auto& entries = AllEntries();
    const auto found = std::ranges::find_if(entries, [type](const Entry& entry) { return entry.Type() == type; });
    return found == entries.end() ? nullptr : &*found;
}

void InGameEventCatalog::Describe(Fields& fields) {
    fields("events", events);
}

} // namespace InGameEvents
