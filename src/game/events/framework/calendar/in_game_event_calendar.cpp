/*
 * Names the stored fields of the event calendar and looks up an event's entry by its type.
 */
#include "game/events/framework/calendar/in_game_event_calendar.h"

namespace InGameEvents {

void InGameEventCloudData::Describe(Fields& fields) {
    fields("eventType", eventType);
    fields("periodType", periodType);
    fields("dateInfoPeriods", dateInfoPeriods);
    fields("dateInfos", dateInfos);
    fields("versionDatas", versionDatas);
}

void InGameEventCalendar::Describe(Fields& fields) {
    fields("inGameEventCloudDatas", inGameEventCloudDatas);
}

const InGameEventCloudData* InGameEventCalendar::Find(InGameEventType type) const {
    const auto entry = std::ranges::find(inGameEventCloudDatas, type, &InGameEventCloudData::eventType);
    // Points into the calendar's own list, so the pointer is good until that list changes or goes
    // away.
    return entry == inGameEventCloudDatas.end() ? nullptr : &*entry;
}

} // namespace InGameEvents
