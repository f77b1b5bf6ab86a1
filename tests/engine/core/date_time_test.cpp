/*
 * Checks dates, time spans and the clock against fixed texts and numbers. Arithmetic and
 * conversion from file times stop at the ends of the calendar, while impossible dates throw or, in
 * TryParse, give an empty result. Tests that depend on local time set the zone first, because
 * conversions and parsed offsets use it.
 */
#include "engine/core/date_time.h"

#include "engine/core/clock.h"
#include "support/frames.h"

namespace {

TEST(DateTime, KnowsTheCalendar) {
    const DateTime leapDay = DateTime::Utc(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(leapDay.DayOfWeek(), DayOfWeek::Thursday);
    // January's 31 days and 29 of February make 60.
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    // 2023 has no 29 February, so the day is pulled back to the 28th.
    EXPECT_EQ(leapDay.AddYears(-1).ToIsoString(), "2023-02-28T13:05:09Z");
    EXPECT_EQ(leapDay.AddMonths(11).Date().ToIsoString(), "2025-01-29T00:00:00Z");
    EXPECT_EQ(leapDay.ToString("ddMMyyyy ddd d MMMM yyTHH:mm:ss.fffZ"), "29022024 Thu 29 February 24T13:05:09.000Z");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTime, ArithmeticStopsAtTheEndsOfTheCalendar) {
    EXPECT_EQ(DateTime().AddYears(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime().AddDays(1e30).ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::FromFileTimeUtc(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromFileTimeUtc(INT64_MIN), DateTime::MinValue());
    // Infinite or huge values have a nearest end to stop at, but NaN has none.
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::out_of_range);
}

TEST(DateTime, ConvertsToUnixAndFileTimes) {
    Clock::SetTimeZone("Europe/Istanbul");
    const DateTime noon = DateTime::Utc(2024, 3, 10, 12);
    // Istanbul is three hours ahead of UTC, so using the local reading by mistake would be off by
    // 10,800 seconds.
    EXPECT_EQ(noon.ToLocalTime().ToUnixTimeSeconds(), 1'710'072'000);
    EXPECT_EQ(noon.ToLocalTime().ToFileTimeUtc(), 133'545'456'000'000'000);
    EXPECT_EQ(DateTime::FromFileTimeUtc(133'545'456'000'000'000), noon);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'710'072'000'123), noon.AddMilliseconds(123));
}

TEST(DateTime, ReadsIsoTextAndKeepsItsKind) {
    Clock::SetTimeZone("Asia/Kolkata");
    // Each pair is a text and how it is written again. Trailing zeros of a fraction are dropped
    // and digits after the seventh cut off. A text with an offset becomes local time: 12:00-03:00
    // is 15:00 UTC, hence 20:30+05:30. One without a zone stays without, and slashes mean month
    // first.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-03-10T12:00:00Z", "2024-03-10T12:00:00Z"},
        {"2024-03-10T12:00:00.120Z", "2024-03-10T12:00:00.12Z"},
        {"2024-03-10T12:00:00.123456789", "2024-03-10T12:00:00.1234567"},
        {"2024-03-10T12:00:00-03:00", "2024-03-10T20:30:00+05:30"},
        {"2024-03-10 12:30", "2024-03-10T12:30:00"},
        {"0001-01-01", "0001-01-01T00:00:00"},
        {"03/10/2024 01:02:03", "2024-03-10T01:02:03"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(DateTime::Parse(text).ToIsoString(), written);
    }
    for (const char* text : {"", "soon", "2024-13-01", "2023-02-29", "2024-03-10T24:00", "2024-03-10T12:00:00Zulu",
                             "2024-03-10T12:00:00.", "2024-03-10T12:00+99:00", "0000-01-01"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST(TimeSpan, ReadsWhatItWrites) {
    for (const char* text : {"00:00:00", "1.02:03:04", "-00:00:01.5000000"}) {
        EXPECT_EQ(TimeSpan::TryParse(text).value().ToString(), text);
    }
    EXPECT_FALSE(TimeSpan::TryParse("9999999.00:00:00"));
}

TEST(Clock, AVirtualOneFollowsTheFramesThroughADaylightSavingChange) {
    // One second before New York's clocks go forward. Two seconds later it is 07:00:01 UTC, which
    // reads 03:00:01 there because the hour from two is skipped.
    Clock::UseVirtual(DateTime::Utc(2024, 3, 10, 6, 59, 59), "America/New_York");
    EXPECT_EQ(Clock::Now().ToIsoString(), "2024-03-10T01:59:59-05:00");
    // The clock has to go on with the frames even when scaled time stands still.
    Time::SetScale(0);
    RunSeconds(2);
    EXPECT_EQ(Clock::Now().ToString("HH:mm:ss"), "03:00:01");
    EXPECT_EQ(Clock::Now().ToUniversalTime(), Clock::UtcNow());
    EXPECT_THROW(Clock::SetTimeZone("Moon/Tycho"), std::invalid_argument);
}

} // namespace
