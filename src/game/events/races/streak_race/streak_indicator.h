#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// The multipliers of the streak race, with the current one lit.
class StreakIndicator : public Component {
public:
    void Initialize() {}
};
