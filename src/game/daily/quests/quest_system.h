#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

// NOT BUILT YET
/// The daily and weekly quests.
class QuestSystem {
public:
    static QuestSystem* Instance() {
        static QuestSystem instance;
        return &instance;
    }

    void ResetCachedQuestScores() {}
    bool IsReadyToClaimReward() { return false; }
    Task ClaimWaitingGift() { return {}; }
    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json) {}
    /// What the level would add to each daily quest that holds its score back.
    std::vector<std::pair<Ref<Object>, int>> CachedDailyQuestScores() { return {}; }

    int lockedButtonMinimumLevelIndex = std::numeric_limits<int>::max();

    std::string GetSerializedData() { return ""; }
    void Initialize(bool resetControllers) {}
};
