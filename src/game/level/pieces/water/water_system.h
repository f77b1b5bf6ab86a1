#pragma once

#include "engine/core/math.h"

class GameUnit;

// NOT BUILT YET
/// Floods a watery level.
class WaterSystem {
public:
    static WaterSystem* Instance() {
        static WaterSystem instance;
        return &instance;
    }

    void SetWaterAnimation(float distance, float duration, float delay) {}
    float CompleteRatio() const { return 0; }
    Vec2 GetSpawnPosition() { return {0, 12}; }
    void Rise() {}
    void SnapWaterPosition() {}
    void SetState(bool active) {}

    std::shared_ptr<GameUnit> flag;
};
