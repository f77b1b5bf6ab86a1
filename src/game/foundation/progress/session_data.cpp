/*
 * Rolls the session record over to a new session and answers questions about the days on which the
 * player was active.
 */
#include "game/foundation/progress/session_data.h"

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "game/foundation/storage/stored_record.h"

#include <algorithm>

void SessionData::Describe(Fields& fields) {
    fields("id", id);
    fields("sessionCount", sessionCount);
    fields("totalSessionTime", totalSessionTime);
    fields("time", time);
    fields("LastPlaytime", LastPlaytime);
}

void SessionData::ActivateNewSession() {
    id = Guid::NewGuid().ToString();
    sessionCount = Numbers::SaturatingAdd(sessionCount, 1);
    // The finished session must enter the total before `time` is cleared: a total of 500 with a
    // time of 40 becomes 540 and 0. The sums saturate instead of overflowing.
    totalSessionTime = Numbers::SaturatingAdd(totalSessionTime, time);
    time = 0;
}

SessionDaysData SessionDaysData::Load() {
    return QZPlayerPrefs::GetRecord<SessionDaysData>(PlayerprefKeys::sessionDaysData).value_or(SessionDaysData());
}

int SessionDaysData::GetActiveDaysSince(int dayOfYear) const {
    // Searches from the newest entry back: for 10, 11, 14 and day 11 the answer is 1. The newest
    // day itself also gives 0.
    const auto last = std::find(sessionDays.rbegin(), sessionDays.rend(), dayOfYear);
    return last == sessionDays.rend() ? 0 : static_cast<int>(last - sessionDays.rbegin());
}

int SessionDaysData::GetActiveDaysCount(int numberOfDaysToCheck) const {
    const DateTime now = Clock::Now();
    const DateTime start = now.AddDays(-numberOfDaysToCheck);
    // Entries carry no year, so a window over New Year is two pieces. Seven days back from 3
    // January 2024 is day 361, and a day fits if it is at least 361 or at most 3.
    const bool crossesNewYear = start.Year() != now.Year();
    const auto liesInWindow = [&](int day) {
        const bool isUpToToday = day <= now.DayOfYear();
        const bool isFromStart = day >= start.DayOfYear();
        return crossesNewYear ? isUpToToday || isFromStart : isUpToToday && isFromStart;
    };
    // Looks at no more entries than days asked for, which keeps out most days of earlier years
    // with the same numbers. The clamp keeps the iterator inside the list and turns a negative
    // request into 0.
    const int newest = std::clamp(numberOfDaysToCheck, 0, static_cast<int>(sessionDays.size()));
    return static_cast<int>(std::count_if(sessionDays.end() - newest, sessionDays.end(), liesInWindow));
}
