/*
 * Counts active days, stored as days of the year, over the turn of the year.
 */
#include "engine/core/clock.h"
#include "game/foundation/progress/session_data.h"

#include <gtest/gtest.h>

TEST(SessionDays, AreCountedAcrossNewYear) {
    const SessionDaysData days{{300, 364, 365, 2, 3}};
    Clock::UseVirtual(DateTime::Utc(2026, 1, 3, 12));
    EXPECT_EQ(days.GetActiveDaysCount(7), 4);
    EXPECT_EQ(days.GetActiveDaysCount(2), 2);
    EXPECT_EQ(days.GetActiveDaysSince(364), 3);
    EXPECT_EQ(days.GetActiveDaysSince(100), 0);
    // Day 3 lies exactly seven days back and still counts.
    Clock::UseVirtual(DateTime::Utc(2026, 1, 10, 12));
    EXPECT_EQ(days.GetActiveDaysCount(7), 1);
}
