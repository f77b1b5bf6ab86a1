#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// The badge of a play button while rewards are multiplied.
class PlayButtonRewardMultiplierIndicator : public Component {
public:
    void TryToInitialize(bool isShown) {}
};
