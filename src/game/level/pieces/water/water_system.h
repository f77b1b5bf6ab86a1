#pragma once

// NOT BUILT YET
/// Floods a watery level.
class WaterSystem {
public:
    static WaterSystem* Instance() {
        static WaterSystem instance;
        return &instance;
    }

    void SetState(bool active) {}
};
