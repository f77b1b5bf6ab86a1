#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// The daily and weekly quests.
class QuestSystem {
public:
    static QuestSystem* Instance() {
        static QuestSystem instance;
        return &instance;
    }

    bool IsReadyToClaimReward() { return false; }
    Task ClaimWaitingGift() { return {}; }
    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json) {}

    int lockedButtonMinimumLevelIndex = std::numeric_limits<int>::max();
};
