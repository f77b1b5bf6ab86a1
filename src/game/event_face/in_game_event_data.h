#pragma once

#include "game/event_face/in_game_event_type.h"
#include "game/foundation/storage/json_date_time.h"

namespace InGameEvents {

/// The saved state of one event.
struct InGameEventData {
    void Describe(Fields& fields);

    InGameEventType eventType{};
    InGameEventState eventState = InGameEventState::Passive;
    InGameEventActivationSource activationSource = InGameEventActivationSource::None;
    int eventIndex = 0;
    int remaningSeconds = 0;
    int interactionCount = 0;
    bool isReadyToActivation = false;
    JsonDateTime jsonStartDateTime;
    JsonDateTime jsonFinishDateTime;
    /// The event's own JSON, if it has any.
    std::string eventSpecificData;
};

/// The records of all events. The device and the server keep the same text.
struct InGameEventDatas {
    /// An empty text gives no records, and so does an unreadable one, which is logged.
    static InGameEventDatas Parse(const std::string& text);

    void Describe(Fields& fields);

    /// When the records were taken from the running events; 0 if they never were.
    JsonDateTime lastSyncTime;
    std::vector<InGameEventData> eventDatas;
};

/// The answer to whether an event may start, and with what. It is "not ready" by default.
struct InGameEventActivationInfo {
    bool isReady = false;
    InGameEventActivationSource activationSource = InGameEventActivationSource::None;
    DateTime startDate;
    DateTime finishDate;
    /// What the calendar's window hands to the event, such as its stages.
    std::string specificData;
};

} // namespace InGameEvents
