#pragma once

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
    void SnapWaterPosition() {}
    void SetState(bool active) {}

    std::shared_ptr<GameUnit> flag;
};
