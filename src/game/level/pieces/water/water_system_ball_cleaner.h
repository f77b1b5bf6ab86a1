#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// Nudges the pieces that rest at the bottom of the water.
class WaterSystemBallCleaner : public Component {
public:
    void Initialize() {}
};
