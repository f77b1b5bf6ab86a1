#pragma once

#include "game/level_ui/bars/sliding_bar.h"

class WinStreakIndicator;

/// Shows the win streak grow or break, below the success and retry panels.
class WinStreakBar : public SlidingBar {
public:
    void Describe(Fields& fields) override;

    using StylizedPanel::Initialize;
    void Initialize(int initialCount, int targetCount);
    void Move(bool display);
    void Reset();
    /// Lets the indicator start from the streak as it stands.
    void CacheManually();
    /// That of the first active streak; empty without one.
    Ref<WinStreakIndicator> Indicator() const;

private:
    std::vector<Ref<WinStreakIndicator>> winStreakIndicators;
};
