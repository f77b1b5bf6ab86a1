#pragma once

#include "engine/core/date_time.h"
#include "engine/core/fields.h"
#include "game/foundation/system_state.h"

NAMED_ENUM(StreakType, None, Classic, Golden);

/// The stored record of one kind of win streak. The records of all kinds are stored together, as a list, and the game
/// server keeps a copy.
struct StreakData {
    /// A fresh record: not introduced, no wins, and dated a year back.
    explicit StreakData(StreakType type = StreakType::None);

    void Describe(Fields& fields);

    /// Introduces or activates the streak afresh, which starts its counts again.
    void Set(SystemState state, DateTime start, DateTime finish);
    /// Introduced and not switched off: ReadyToInfo counts as well as Active.
    bool IsActive() const;

    StreakType type = StreakType::None;
    /// Unset until the kind is introduced.
    std::optional<SystemState> currentState;
    /// Read through the kind, which caps it at its maximum.
    int streakCount = 0;
    /// Neither kind has a time limit, so this stays 0.
    int remainingSeconds = 0;
    DateTime startDateTime;
    DateTime finishDateTime;
    /// How often the streak filled up since it was last introduced or activated.
    int completionCount = 0;
};
