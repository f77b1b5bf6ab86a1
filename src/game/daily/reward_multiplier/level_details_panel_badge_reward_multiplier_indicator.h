#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// The art and the timer of the reward multiplier, on the badge of the level details.
class LevelDetailsPanelBadgeRewardMultiplierIndicator : public Component {
public:
    void Initialize(Action onTimerFinished) {}
    void SetPanelPropertiesForRewardMultiplier() {}
};
