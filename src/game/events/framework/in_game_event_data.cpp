/*
 * Names the fields under which the records of the live events are stored, and turns stored text
 * back into records.
 */
#include "game/event_face/in_game_event_data.h"

#include "engine/core/json.h"
#include "engine/core/log.h"

namespace InGameEvents {

// These strings are the keys of the stored records: with one renamed or respelled, saves already
// made would lose that value.
void InGameEventData::Describe(Fields& fields) {
    fields("eventType", eventType);
    fields("eventState", eventState);
    fields("activationSource", activationSource);
    fields("eventIndex", eventIndex);
    fields("remaningSeconds", remaningSeconds);
    fields("interactionCount", interactionCount);
    fields("isReadyToActivation", isReadyToActivation);
    fields("jsonStartDateTime", jsonStartDateTime);
    fields("jsonFinishDateTime", jsonFinishDateTime);
    fields("eventSpecificData", eventSpecificData);
}

InGameEventDatas InGameEventDatas::Parse(const std::string& text) {
    const auto records = Json::TryRead<InGameEventDatas>(text);
    // Empty text is no error and gives default records silently; unreadable text gives the same,
    // but is logged.
    if (!records && !text.empty()) {
        Log::Error("The records of the live events are unreadable; starting without them.");
    }
    return records.value_or(InGameEventDatas());
}

void InGameEventDatas::Describe(Fields& fields) {
    fields("lastSyncTime", lastSyncTime);
    fields("eventDatas", eventDatas);
}

} // namespace InGameEvents
