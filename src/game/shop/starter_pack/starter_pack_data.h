#pragma once

#include "engine/core/fields.h"
#include "game/foundation/storage/json_date_time.h"

/// The stored state of the starter pack.
struct StarterPackData {
    static constexpr int DURATION_SECONDS = 3 * 24 * 60 * 60;

    /// A pack that has not started yet: its dates lie two years back.
    static StarterPackData New();

    void Describe(Fields& fields);

    void SetStartTime(DateTime date) { jsonStartDateTime = date; }
    void SetFinishTime(DateTime date) { jsonFinishDateTime = date; }
    DateTime GetFinishTime() const { return jsonFinishDateTime; }
    void ResetRemainingSeconds() { remainingSeconds = 0; }

    int remainingSeconds = DURATION_SECONDS;
    /// The day of the month on which the pop-up last showed; 0 before the first time.
    int lastShowedDay = 0;
    bool isActivated = false;
    JsonDateTime jsonStartDateTime;
    JsonDateTime jsonFinishDateTime;
    /// In UTC; the remaining seconds count down from it as the game starts. Records from before it have none.
    std::optional<DateTime> saveDate;
};
