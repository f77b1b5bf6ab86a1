/*
 * Finds the window of an event that is open at a given moment, and the list of windows that
 * applies to a given week. OpenWindow() takes the latest start that is not after now, adds the
 * length and returns nothing when now falls outside.
 */
#include "game/event_face/date_info.h"

#include "game/foundation/constants.h"

namespace {

constexpr int DAYS_PER_WEEK = 7;

std::optional<DateTime> LatestStart(PeriodType periodType, int startDay, DateTime now) {
    // Moves a weekly start day back by one, so 5 becomes 4 and 0 wraps round to Saturday. A
    // negative day is left as it is.
    if (periodType == PeriodType::Weekly && startDay >= 0) {
        startDay = startDay == 0 ? static_cast<int>(DayOfWeek::Saturday) : startDay - 1;
    }
    // Today's start may still lie ahead.
    for (DateTime day = now;; day = day.AddDays(-1)) {
        const std::optional<DateTime> start = Extensions::GetStartTime(day, startDay, periodType);
        if (!start || *start <= now) {
            return start;
        }
    }
}

} // namespace

void DateInfo::Describe(Fields& fields) {
    fields("startDay", startDay);
    fields("duration", duration);
    fields("eventSpecificData", eventSpecificData);
}

std::optional<DateWindow> DateInfo::OpenWindow(PeriodType periodType, DateTime now) const {
    const std::optional<DateTime> start = LatestStart(periodType, startDay, now);
    if (!start) {
        return std::nullopt;
    }
    const bool isMonthly = periodType == PeriodType::Monthly;
    const int days = isMonthly && IsFullMonth() ? DateTime::DaysInMonth(start->Year(), start->Month()) : duration;
    const DateTime finish = start->AddDays(days);
    // A finish day below the start day means the window crosses a month's end: day 25 with 10 days
    // runs from 25 April to 5 May. Such a window must also pass the check of its initial month.
    const bool skipsAMonth =
        isMonthly && finish.Day() < startDay && !Extensions::IsInitialMonthContainsStartDay(now, *start);
    if (skipsAMonth || !Extensions::IsBetweenTimeSpan(now, *start, finish)) {
        return std::nullopt;
    }
    return DateWindow{*start, finish};
}

void DateInfoPeriod::Describe(Fields& fields) {
    fields("dateInfos", dateInfos);
}

const std::vector<DateInfo>& DateInfosOfWeek(const std::vector<DateInfoPeriod>& rotation,
                                             const std::vector<DateInfo>& fixed, DateTime now) {
    if (rotation.empty()) {
        return fixed;
    }
    // Whole weeks since the zero point, with earlier times held at week 0. After 23 days the week
    // is 3, which in a rotation of three lists comes back to the first.
    const int week = std::max(0, (now - Constants::ZERO_POINT_OF_WEEKLY_PERIOD).Days() / DAYS_PER_WEEK);
    return rotation[week % rotation.size()].dateInfos;
}
