#pragma once

#include "game/level/pieces/power_ups/power_up.h"

// NOT BUILT YET
/// Runs the choosing, aiming and firing of power-ups.
class PowerUpController {
public:
    static PowerUpController* Instance() {
        static PowerUpController instance;
        return &instance;
    }

    void Initialize() {}
    void ResetSystem() {}
    void ResetPowerUpsPingedInfo() {}
    bool IsPowerInUse() const { return false; }
    Ref<PowerUp> GetPowerUp(InventoryItemType type) const { return nullptr; }
};
