#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// Introduces the golden win streak.
class GoldenWinStreakTutorial : public Component {
public:
    void Activate() {}
};
