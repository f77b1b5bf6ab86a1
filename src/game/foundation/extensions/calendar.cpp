/*
 * Finds the starts of days, weeks and recurring windows, and converts dates between the local and
 * the UTC clock. The calculations run on local values, and Converted turns the result to UTC at
 * the very end if asked. The StartOf...Period functions take the plain start of the day or week
 * and let PeriodAround correct it by at most one period.
 */
#include "game/foundation/extensions/calendar.h"

#include "engine/core/clock.h"

namespace Extensions {
namespace {

constexpr int DAYS_PER_WEEK = 7;
/// Day 366 is the rarest: around the year 2100, leap years are eight years apart.
constexpr int MAX_DAYS_BETWEEN_MATCHES = 8 * 366;

DateTime Converted(DateTime localTime, bool toUtc) {
    return toUtc ? ToFixedUniversalTime(localTime) : localTime;
}

/// Moves the start of some period to that of the period which holds `theDate`. Far from Greenwich, the local calendar
/// date can name a start that is still to come or one whose period is over.
DateTime PeriodAround(DateTime theDate, DateTime someStart, int periodDays) {
    const DateTime localTime = ToFixedLocalTime(theDate);
    // With an offset of +10 hours, a day that begins at 08:00 UTC begins at 18:00 local, so at
    // noon the period in progress is the one that began yesterday.
    if (localTime < someStart) {
        return someStart.AddDays(-periodDays);
    }
    const DateTime nextStart = someStart.AddDays(periodDays);
    // With an offset of -10 hours, the start named for the 5th is 22:00 on the 4th. At 23:00 on
    // the 5th that period is over, and the next start is returned.
    return localTime < nextStart ? someStart : nextStart;
}

DateTime ForUnixTime(DateTime date) {
    // The minimum date is replaced by a value already marked as UTC; other dates pass through with
    // their kind unchanged.
    return ToFixedUniversalTime(date) == DateTime::MinValue() ? DateTime(0, DateTimeKind::Utc) : date;
}

std::optional<int> DayNumber(DateTime date, PeriodType periodType) {
    switch (periodType) {
    case PeriodType::Monthly:
        return date.Day();
    case PeriodType::Weekly:
        return static_cast<int>(date.DayOfWeek());
    case PeriodType::Yearly:
        return date.DayOfYear();
    }
    return std::nullopt;
}

} // namespace

DateTime ToFixedLocalTime(DateTime date) {
    // The kind changes together with the clock, so a second call leaves the value alone instead of
    // adding the offset twice.
    return date.Kind() == DateTimeKind::Utc ? date.WithKind(DateTimeKind::Local) + Clock::UtcOffset() : date;
}

DateTime ToFixedUniversalTime(DateTime date) {
    return date.Kind() == DateTimeKind::Local ? date.WithKind(DateTimeKind::Utc) - Clock::UtcOffset() : date;
}

DateTime StartOfDay(DateTime theDate, int offsetHours, bool toUtc, bool zeroPointUtc) {
    // Adding the offset makes the hour one of the UTC clock: at +3 hours, 8 becomes 11:00 local,
    // which is 08:00 UTC.
    const TimeSpan zeroPoint = zeroPointUtc ? Clock::UtcOffset() : TimeSpan();
    return Converted(ToFixedLocalTime(theDate).Date().AddHours(offsetHours) + zeroPoint, toUtc);
}

DateTime StartOfDailyPeriod(DateTime theDate, int offsetHours, bool toUtc, bool zeroPointUtc) {
    return Converted(PeriodAround(theDate, StartOfDay(theDate, offsetHours, false, zeroPointUtc), 1), toUtc);
}

DateTime StartOfWeek(DateTime theDate, int offsetHours, bool toUtc, bool zeroPointUtc) {
    const DateTime today = StartOfDay(theDate, offsetHours, false, zeroPointUtc);
    // Sunday is 0, so the shift makes Monday the first day: Monday gives (1 + 6) % 7 = 0 and
    // Sunday (0 + 6) % 7 = 6.
    const int daysSinceMonday = (static_cast<int>(today.DayOfWeek()) + DAYS_PER_WEEK - 1) % DAYS_PER_WEEK;
    return Converted(today.AddDays(-daysSinceMonday), toUtc);
}

DateTime StartOfWeeklyPeriod(DateTime theDate, int offsetHours, bool toUtc, bool zeroPointUtc) {
    const DateTime monday = StartOfWeek(theDate, offsetHours, false, zeroPointUtc);
    // The Monday must still be a local value here, since PeriodAround compares it with local time.
    return Converted(PeriodAround(theDate, monday, DAYS_PER_WEEK), toUtc);
}

int64_t ToUnixTimeSeconds(DateTime date) {
    return ForUnixTime(date).ToUnixTimeSeconds();
}

int64_t ToUnixTimeMilliseconds(DateTime date) {
    return ForUnixTime(date).ToUnixTimeMilliseconds();
}

std::optional<DateTime> GetStartTime(DateTime currentDateTime, int day, PeriodType periodType) {
    // In UTC this is 08:00 on the local calendar date, so the day numbers below are those of the
    // local date.
    const DateTime today = StartOfDay(currentDateTime, EVENT_DAY_START_HOUR, true, true);
    for (int daysBack = 0; daysBack <= MAX_DAYS_BETWEEN_MATCHES; ++daysBack) {
        const DateTime candidate = today.AddDays(-daysBack);
        // Months without the day are passed over: day 31 asked for on 10 March leads back to 31
        // January. An empty day number equals no day.
        if (DayNumber(candidate, periodType) == day) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool IsBetweenTimeSpan(DateTime currentDateTime, DateTime startDate, DateTime finishDate) {
    return startDate <= currentDateTime && currentDateTime <= finishDate;
}

bool IsInitialMonthContainsStartDay(DateTime currentDateTime, DateTime startDateTime) {
    const DateTime monthBefore = currentDateTime.AddMonths(-1);
    // For a start on the 31st, 10 April gives true because March has 31 days, while 10 March gives
    // false because February is too short.
    return currentDateTime.Day() >= startDateTime.Day() ||
           DateTime::DaysInMonth(monthBefore.Year(), monthBefore.Month()) >= startDateTime.Day();
}

} // namespace Extensions
