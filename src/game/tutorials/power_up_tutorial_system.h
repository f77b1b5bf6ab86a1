#pragma once

#include "engine/core/per_run.h"

// NOT BUILT YET
/// Chooses the tutorial of the power-up that a level unlocks.
class PowerUpTutorialSystem {
public:
    static PowerUpTutorialSystem* Instance() {
        static PowerUpTutorialSystem instance;
        return &instance;
    }

    bool IsAnyPowerUpTutorialReadyToActivation() { return false; }
    void ActivateCurrentPowerUpTutorial() {}
    bool IsAnyPowerUpTutorialInUse() const { return false; }

    static inline PerRun<bool> isDebugMode;
};
