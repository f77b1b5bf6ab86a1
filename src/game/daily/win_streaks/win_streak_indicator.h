#pragma once

#include "engine/scene/component.h"
#include "game/daily/win_streaks/win_streak_system.h"

// NOT BUILT YET
/// The progress bar of one kind of win streak.
class WinStreakIndicator : public Component {
public:
    void Initialize(int initialCount, int targetCount, float delay, bool playProgressAnimation) {}

    StreakType type = StreakType::None;
    int cachedCount = 0;
};
