/*
 * Pairs an event's category with its parameters, gathered into one map that refuses duplicate
 * keys.
 */
#include "game/services/tracking/base_event.h"

BaseEvent::BaseEvent(EventType eventType, const Parameters& parameters)
    : eventType(eventType), dataObject(CreateDataObject(parameters)) {}

Value BaseEvent::CreateDataObject(const Parameters& parameters) {
    if (parameters.empty()) {
        return {};
    }
    Value data = Value::Map();
    for (const Parameter& parameter : parameters) {
        // Skipped before the duplicate check, so a key may come twice if one of the two values is
        // null.
        if (parameter.value.IsNull()) {
            continue;
        }
        if (data.Find(parameter.key)) {
            throw std::invalid_argument("An event has two parameters named " + parameter.key);
        }
        data.Add(parameter.key, parameter.value);
    }
    return data;
}
