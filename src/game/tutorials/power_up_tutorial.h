#pragma once

#include "engine/core/fields.h"
#include "engine/scene/component.h"

namespace PowerUpTutorials {

// NOT BUILT YET
/// Teaches a power-up on the level that unlocks it.
class PowerUpTutorial : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("targetLevel", targetLevel); }

    bool IsInUse() const { return false; }

    int targetLevel = 0;
    bool isActive = false;
};

} // namespace PowerUpTutorials
