#pragma once

#include "engine/core/per_run.h"
#include "game/events/framework/in_game_event.h"
#include "game/ui/panels/panel.h"

#include <functional>

namespace InGameEvents {

// NOT BUILT YET
/// The base of the events that are only a shell so far. Such a one stays locked behind a level that nobody reaches.
/// The manager hands it out by its class, but does not list it: it is never started, saved or given a menu button.
/// A shell that the shared screens ask, as the menu does, is registered in its folder with `REGISTER_UNBUILT_EVENT`.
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

    /// Each registered shell, with its type.
    static std::vector<Ref<InGameEvent>> Registered();

    template <class Event>
    struct Registration {
        explicit Registration(InGameEventType type) {
            Shells().push_back([type] {
                const Ref<Event> event = Get<Event>();
                static_cast<UnbuiltEvent&>(*event).eventType = type;
                return Ref<InGameEvent>(event);
            });
        }
    };

    UnbuiltEvent() { requiredLevelIndex = std::numeric_limits<int>::max(); }

    bool IsReadyToShow() override { return false; }

private:
    static std::vector<std::function<Ref<InGameEvent>()>>& Shells();
};

} // namespace InGameEvents

/// In the shell's .cpp, within its namespace.
#define REGISTER_UNBUILT_EVENT(Class, type)                                                                            \
    static const InGameEvents::UnbuiltEvent::Registration<Class> JOIN_TOKENS(unbuiltEvent, __COUNTER__)(type)
