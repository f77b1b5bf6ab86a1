#include "game/events/framework/unbuilt_event.h"

#include <algorithm>

namespace InGameEvents {

std::vector<std::function<Ref<InGameEvent>()>>& UnbuiltEvent::Shells() {
    static std::vector<std::function<Ref<InGameEvent>()>> shells;
    return shells;
}

std::vector<Ref<InGameEvent>> UnbuiltEvent::Registered() {
    std::vector<Ref<InGameEvent>> events;
    for (const auto& shell : Shells()) {
        events.push_back(shell());
    }
    // Registered as the files happen to be linked; listed by type.
    std::ranges::sort(events, {}, [](const Ref<InGameEvent>& event) { return static_cast<int>(event->EventType()); });
    return events;
}

} // namespace InGameEvents
