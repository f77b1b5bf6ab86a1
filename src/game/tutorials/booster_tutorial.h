#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// Introduces the boosters on the level details.
class BoosterTutorial : public Component {
public:
    void Activate() {}

    bool isActive = false;
};
