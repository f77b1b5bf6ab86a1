#pragma once

#include <optional>

#include "engine/core/date_time.h"
#include "engine/core/named_enum.h"

NAMED_ENUM(PeriodType, Monthly, Weekly, Yearly);

/// The date arithmetic of daily, weekly and calendar features. It uses the device's present offset from UTC for every
/// date, so that a period does not move while it is looked at.
namespace Extensions {

/// The hour of UTC at which the days of events and quests begin.
constexpr int EVENT_DAY_START_HOUR = 8;

/// A UTC value on the local clock; any other kind as it is.
DateTime ToFixedLocalTime(DateTime date);
/// A local value on the UTC clock; any other kind as it is.
DateTime ToFixedUniversalTime(DateTime date);

/// `offsetHours` o'clock on the local calendar date of `theDate`: by the UTC clock with `zeroPointUtc`, else by the
/// local one. It may lie after `theDate`. The result is a local value, or with `toUtc` a UTC one.
DateTime StartOfDay(DateTime theDate, int offsetHours, bool toUtc, bool zeroPointUtc);
/// The start of the 24 hours that contain `theDate`.
DateTime StartOfDailyPeriod(DateTime theDate, int offsetHours, bool toUtc, bool zeroPointUtc);
/// The latest StartOfDay, counting back from that of `theDate`, that falls on a Monday of the local clock.
DateTime StartOfWeek(DateTime theDate, int offsetHours, bool toUtc, bool zeroPointUtc);
/// The start of the seven days that contain `theDate`.
DateTime StartOfWeeklyPeriod(DateTime theDate, int offsetHours, bool toUtc, bool zeroPointUtc);

int64_t ToUnixTimeSeconds(DateTime date);
int64_t ToUnixTimeMilliseconds(DateTime date);

/// 08:00 UTC of the latest day, up to the local today, that is the given day of its month (from 1), week (Sunday is 0)
/// or year (from 1). Nothing for a day that no date has: skip that window.
std::optional<DateTime> GetStartTime(DateTime currentDateTime, int day, PeriodType periodType);
/// Both ends count.
bool IsBetweenTimeSpan(DateTime currentDateTime, DateTime startDate, DateTime finishDate);
/// Whether a monthly window on the day of `startDateTime` has begun this month, or could begin in the month before.
bool IsInitialMonthContainsStartDay(DateTime currentDateTime, DateTime startDateTime);

} // namespace Extensions
