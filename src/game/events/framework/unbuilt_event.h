#pragma once

#include "engine/core/per_run.h"
#include "game/events/framework/in_game_event.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

// NOT BUILT YET
/// The base of the events that are only a shell so far. Such a one stays locked behind a level that nobody reaches.
/// The manager hands it out by its class, but does not list it: it is never started, saved or given a menu button.
class UnbuiltEvent : public InGameEvent {
public:
    template <class Event>
    static Ref<Event> Get() {
        static PerRun<std::shared_ptr<Event>> event;
        if (!*event) {
            event = std::make_shared<Event>();
        }
        return *event;
    }

    UnbuiltEvent() { requiredLevelIndex = std::numeric_limits<int>::max(); }

    bool IsReadyToShow() override { return false; }
};

} // namespace InGameEvents
