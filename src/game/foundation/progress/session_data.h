#pragma once

#include "engine/core/date_time.h"
#include "engine/core/fields.h"

/// The current session, and the count and length of all before it. Times are in seconds.
struct SessionData {
    void Describe(Fields& fields);

    int CurrentTotalSessionTime() const { return totalSessionTime + time; }
    void ActivateNewSession();

    std::string id;
    int sessionCount = 0;
    int totalSessionTime = 0;
    int time = 0;
    /// When the record was last saved, in UTC.
    DateTime LastPlaytime;
};

/// The days on which a session started, oldest first, as local days of the year.
struct SessionDaysData {
    /// An absent or unreadable record gives an empty one.
    static SessionDaysData Load();

    void Describe(Fields& fields) { fields("sessionDays", sessionDays); }

    /// How many entries follow the last one of that day; 0 when there is none.
    int GetActiveDaysSince(int dayOfYear) const;
    /// On how many of the last days a session started.
    int GetActiveDaysCount(int numberOfDaysToCheck) const;

    std::vector<int> sessionDays;
};
