#include "engine/ui/event_trigger.h"

#include "engine/core/fields.h"

REGISTER_TYPE(EventTrigger);

void EventTrigger::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("onTap", onTap);
}

void EventTrigger::RemoveAllListeners() {
    onPointerDown.Clear();
    onPointerUp.Clear();
    onClick.Clear();
}

void EventTrigger::OnPointerClick(const PointerEvent& event) {
    onTap();
    onClick();
}
