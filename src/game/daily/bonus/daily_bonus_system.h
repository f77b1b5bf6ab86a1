#pragma once

#include "game/level_ui/styles/stylized_component.h"

#include <string>

// NOT BUILT YET
/// Gives a reward for each day on which the player comes back.
class DailyBonusSystem {
public:
    static DailyBonusSystem* Instance() {
        static DailyBonusSystem instance;
        return &instance;
    }

    bool CheckDailyBonus() { return false; }
    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json) {}

    std::string GetSerializedData() { return ""; }
    const StylizedAsset* GetAsset(const StylizedComponent& component) { return nullptr; }
};
