#pragma once

#include "engine/core/per_run.h"
#include "engine/core/task.h"
#include "game/daily/quests/quest_group.h"
#include "game/foundation/singleton.h"

namespace Quests {
class DailyQuestsController;
class QuestController;
class QuestSystemUIController;
class WeeklyQuestsController;
} // namespace Quests

/// The remote settings of the quests.
struct QuestRemoteData {
    void Describe(Fields& fields) { fields("isDefaultQuestActive", isDefaultQuestActive); }

    /// Each new daily period then chooses the first quest of every difficulty by itself.
    bool isDefaultQuestActive = false;
};

/// The stored state of the quests.
struct QuestSystemData {
    void Describe(Fields& fields);

    std::shared_ptr<Quests::DailyQuests> dailyQuests;
    std::shared_ptr<Quests::WeeklyQuests> weeklyQuests;
    /// What ended periods still owe the player.
    std::shared_ptr<Gifts::Gift> waitingGift;
};

/// Daily quests to choose and weekly quests that all run, for players from level 34 on. It owns both periods, their
/// countdown, the stored record and the gift that ended periods leave behind.
class QuestSystem : public Singleton<QuestSystem> {
public:
    void Describe(Fields& fields) override;

    bool IsSystemAvailable() const;
    bool IsReadyToClaimReward() const;
    /// Hands the waiting gift over on the reward screen.
    Task ClaimWaitingGift();
    /// Loads the record and starts or restores both periods. A restore from the server unbinds the running quests
    /// first.
    void Initialize(bool resetControllers);
    bool IsInitialized() const { return isInitialized; }
    /// Empty without a record.
    std::string GetSerializedData() const;
    void SaveData();
    void SaveQuestsDataToCloud();

    Quests::QuestController& GetQuestController(Quests::QuestControllerType type) const;
    Quests::DailyQuestsController& DailyQuestsController() const;
    Quests::WeeklyQuestsController& WeeklyQuestsController() const;
    const Ref<Quests::QuestSystemUIController>& QuestSystemUIController() const { return questSystemUIController; }
    void SetUIController(Ref<Quests::QuestSystemUIController> ui) { questSystemUIController = std::move(ui); }
    SystemState StoredDailySystemState() const;

    Sprite GetQuestSprite(const Quests::Quest& quest) const;
    int TargetDetailsMinLevel(const Quests::Quest& quest) const;
    /// Inside a level, what it would add to a daily quest.
    void CacheQuestScore(const Quests::Quest& quest, int score);
    void ResetCachedQuestScores();
    std::vector<std::pair<Ref<Object>, int>> CachedDailyQuestScores() const;
    /// Moves what a closed period owes into the waiting gift.
    void CacheUnclaimedGifts(const Quests::QuestController& controller);

    Quests::PeriodContent GetDailyQuestCollectionByDayOfWeek() const;
    Quests::PeriodContent GetWeeklyQuestCollectionByWeekIndex() const;
    std::shared_ptr<Quests::Quest> GetAvailableQuest(Quests::QuestControllerType type,
                                                     Quests::QuestDifficulty difficulty,
                                                     const std::vector<std::shared_ptr<Quests::Quest>>& selected) const;

    /// Empty JSON stands for the default settings.
    static void SetRemoteData(const std::string& json);
    /// Unset until remote configuration has been read.
    static const std::optional<QuestRemoteData>& RemoteData() { return *remoteData; }

    int requiredLevelIndex = 34;
    int lockedButtonMinimumLevelIndex = 21;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { SaveData(); }

private:
    void LoadQuestSystemData();
    void SyncRemainingTimes(float seconds);
    void OnApplicationPauseAction(bool paused);

    static inline PerRun<std::optional<QuestRemoteData>> remoteData;

    std::vector<Ref<Quests::QuestController>> controllers;
    Ref<Quests::QuestSystemUIController> questSystemUIController;
    QuestSystemData questSystemData;
    bool isInitialized = false;
    bool areNotificationsScheduled = false;
};
