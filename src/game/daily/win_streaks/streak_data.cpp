/*
 * Creates, stores and restarts the record of one streak kind, in which the state, the dates and
 * the counts belong together.
 */
#include "game/daily/win_streaks/streak_data.h"

#include "engine/core/clock.h"

// The finish date copies the start date, which is declared and so initialised first. A fresh
// record therefore spans no time.
StreakData::StreakData(StreakType type)
    : type(type), startDateTime(Clock::UtcNow().AddYears(-1)), finishDateTime(startDateTime) {}

void StreakData::Describe(Fields& fields) {
    fields("type", type);
    fields("currentState", currentState);
    fields("streakCount", streakCount);
    fields("remainingSeconds", remainingSeconds);
    fields("startDateTime", startDateTime);
    fields("finishDateTime", finishDateTime);
    fields("completionCount", completionCount);
}

void StreakData::Set(SystemState state, DateTime start, DateTime finish) {
    currentState = state;
    startDateTime = start;
    finishDateTime = finish;
    streakCount = 0;
    remainingSeconds = 0;
    completionCount = 0;
}

bool StreakData::IsActive() const {
    // A state that is unset equals neither value, so a kind not yet introduced is not active.
    return currentState == SystemState::Active || currentState == SystemState::ReadyToInfo;
}
