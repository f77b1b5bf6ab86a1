#pragma once

#include "engine/core/fields.h"
#include "game/foundation/extensions/calendar.h"

/// One occurrence of a recurring window. Both ends count.
struct DateWindow {
    DateTime start;
    DateTime finish;
};

/// A recurring window of a calendar. It opens at 08:00 UTC.
struct DateInfo {
    static constexpr int FULL_MONTH = -1;

    void Describe(Fields& fields);

    bool IsFullMonth() const { return duration == FULL_MONTH; }
    /// The occurrence that is open at that time. There is never one for a start day that no date has.
    std::optional<DateWindow> OpenWindow(PeriodType periodType, DateTime now) const;

    /// Of the month or the year from 1; of the week from 1 for Sunday, where 0 is Saturday too.
    int startDay = 0;
    /// In days.
    int duration = 0;
    /// For the event that this window starts.
    std::string eventSpecificData;
};

/// The windows of one week of a rotation.
struct DateInfoPeriod {
    void Describe(Fields& fields);

    std::vector<DateInfo> dateInfos;
};

/// This week's windows of a rotation, which moves on every Monday at 08:00 UTC. Without one, the `fixed` ones.
const std::vector<DateInfo>& DateInfosOfWeek(const std::vector<DateInfoPeriod>& rotation,
                                             const std::vector<DateInfo>& fixed, DateTime now);
