/*
 * Checks how daily, weekly, monthly and yearly periods find their start, and how local and
 * universal time convert into each other. A virtual clock supplies both the moment and the time
 * zone, so each test has to set the zone it relies on before it calls the calendar.
 */
#include "game/foundation/extensions/calendar.h"

#include "engine/core/clock.h"

namespace {

using namespace Extensions;

// The start belongs to the period and the end does not, so neighbouring periods never share a
// moment.
void ExpectPeriodHolds(DateTime start, int days, DateTime moment) {
    EXPECT_LE(start, moment);
    EXPECT_LT(moment, start.AddDays(days));
}

TEST(Calendar, PeriodsHoldTheirMomentInEveryZoneAndAcrossDaylightSaving) {
    for (const char* zone : {"Pacific/Honolulu", "America/Anchorage", "America/Los_Angeles", "America/St_Johns", "UTC",
                             "Europe/Istanbul", "Asia/Kathmandu", "Pacific/Tongatapu"}) {
        // North America changes its clocks on 10 March.
        for (Clock::UseVirtual(DateTime::Utc(2024, 3, 3), zone); Clock::UtcNow().Day() < 19;
             Clock::Advance(TimeSpan::FromMinutes(30))) {
            const DateTime now = Clock::UtcNow();
            SCOPED_TRACE(fmt::format("{} in {}", now, zone));
            // Shifting back by 8 hours puts the hours before 08:00 on the day before: 07:30 on the
            // 5th belongs to the period that began on the 4th at 08:00.
            ASSERT_EQ(StartOfDailyPeriod(now, 8, true, true), now.AddHours(-8).Date().AddHours(8));
            ASSERT_EQ(StartOfDailyPeriod(now, 0, false, false), Clock::Now().Date());

            const DateTime week = StartOfWeeklyPeriod(now, 8, true, true);
            ExpectPeriodHolds(week, 7, now);
            ASSERT_EQ(week.TimeOfDay(), TimeSpan::FromHours(8));
            ASSERT_EQ(ToFixedLocalTime(week).DayOfWeek(), DayOfWeek::Monday);
        }
    }
}

TEST(Calendar, ConversionsUseThePresentOffsetButUnixTimeUsesTheZonesRules) {
    Clock::UseVirtual(DateTime::Utc(2024, 7, 1), "Europe/Berlin");
    const DateTime winterNoon = DateTime::Utc(2024, 1, 10, 12);
    // Berlin is two hours ahead in July, and that offset is applied to the January date as well,
    // giving 14 and not 13. The Unix conversion below uses January's single hour, so 13:00 is noon
    // UTC.
    EXPECT_EQ(ToFixedLocalTime(winterNoon).Hour(), 14);
    EXPECT_EQ(ToFixedUniversalTime(ToFixedLocalTime(winterNoon)).ToIsoString(), "2024-01-10T12:00:00Z");
    EXPECT_EQ(ToUnixTimeSeconds(DateTime(2024, 1, 10, 13)), winterNoon.ToUnixTimeSeconds());
    Clock::SetTimeZone("Pacific/Honolulu");
    // This is the first midnight of year 1 in UTC; Honolulu's offset is not added to a default
    // DateTime.
    EXPECT_EQ(ToUnixTimeSeconds(DateTime()), -62'135'596'800);
}

TEST(Calendar, AWindowStartsOnTheLatestMatchingDayOrNever) {
    Clock::SetTimeZone("UTC");
    // Seen from 13 March 2024, the 31st is still ahead and February has none, so January's is
    // taken. Day 366 of 2024 is ahead too, which leads back to 2020. Days outside a period's range
    // give no start.
    const std::tuple<PeriodType, int, std::optional<DateTime>> cases[] = {
        {PeriodType::Weekly, 1, DateTime(2024, 3, 11, 8)},
        {PeriodType::Monthly, 13, DateTime(2024, 3, 13, 8)},
        {PeriodType::Monthly, 31, DateTime(2024, 1, 31, 8)},
        {PeriodType::Yearly, 366, DateTime(2020, 12, 31, 8)},
        {PeriodType::Monthly, 0, std::nullopt},
        {PeriodType::Monthly, 32, std::nullopt},
        {PeriodType::Weekly, 7, std::nullopt},
        {PeriodType(9), 1, std::nullopt},
    };
    for (const auto& [type, day, start] : cases) {
        EXPECT_EQ(GetStartTime(DateTime::Utc(2024, 3, 13, 10), day, type), start) << day;
    }
    EXPECT_FALSE(IsInitialMonthContainsStartDay(DateTime(2023, 3, 5), DateTime(2023, 1, 30)));
    EXPECT_TRUE(IsInitialMonthContainsStartDay(DateTime(2024, 1, 5), DateTime(2023, 1, 31)));
}

} // namespace
