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

    void SetState(bool active) {}

    std::shared_ptr<GameUnit> flag;
};
