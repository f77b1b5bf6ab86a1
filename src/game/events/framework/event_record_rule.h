#pragma once

#include "game/event_face/in_game_event_type.h"

#include <string_view>

namespace InGameEvents {

/// Holds an event's own record, kept inside the stored records of the events, to the rule of those records: a record
/// that the event of `type` would no longer read, as `reads` says, is damage of the save, told of and set aside, and
/// never a run started afresh in silence that goes up over the server's copy. At file scope beside the event's reader:
/// `const EventRecordRule recordRule(InGameEventType::SpeedRace, QZPlayerPrefs::ReadsAsRecord<SpeedRaceData>);`
struct EventRecordRule {
    EventRecordRule(InGameEventType type, bool (*reads)(std::string_view text));
};

} // namespace InGameEvents
