#pragma once

#include "game/event_face/date_info.h"
#include "game/event_face/in_game_event_type.h"
#include "game/startup/app_version_datas.h"

namespace InGameEvents {

/// When one event may run.
struct InGameEventCloudData {
    void Describe(Fields& fields);

    InGameEventType eventType{};
    PeriodType periodType = PeriodType::Monthly;
    /// A weekly rotation, which takes the place of `dateInfos` unless it is empty.
    std::vector<DateInfoPeriod> dateInfoPeriods;
    std::vector<DateInfo> dateInfos;
    AppVersionDatas versionDatas;
};

/// The game server's calendar of the live events.
struct InGameEventCalendar {
    void Describe(Fields& fields);

    /// The first entry of the type, or null.
    const InGameEventCloudData* Find(InGameEventType type) const;

    std::vector<InGameEventCloudData> inGameEventCloudDatas;
};

} // namespace InGameEvents
