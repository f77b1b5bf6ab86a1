#pragma once

#include "engine/core/ordered_map.h"
#include "engine/core/per_run.h"
#include "game/foundation/singleton.h"
#include "game/level/content/level_data.h"
#include "game/level/content/level_table.h"
#include "game/level/content/skill/positive_item_tracker.h"

class GameUIController;
class GameZone;
class GuideManager;
class LevelBuilder;
class LevelDynamicUnitSpawner;
class LevelLimitedUnitSpawner;
class UnitSpawner;
class WinStreakAnimator;
struct EndGameOffer;
struct LevelRemoteData;

namespace Gifts {
class LevelCoinRewardItem;
}

/// Answers every question about a level, builds the one that is played, leads it from zone to zone and files its goals.
///
/// A level's index counts from 0 and its number from 1. The remote record of a level holds over its scene, and the
/// scene over the level table.
class LevelManager : public Singleton<LevelManager> {
public:
    void Describe(Fields& fields) override;

    /// The number of the current level.
    int GetOriginalCurrentLevelIndex() const;
    LevelRank GetLevelRank(int targetLevel, bool ignoreUltimateMode = false);
    /// The index of the authored level whose rank the current replay takes.
    int GetFakeLevelIndexForUltimateModeLevel() const;
    /// Empty for a level beyond the table.
    std::vector<MainGoal> GetMainGoals(int targetLevel);
    /// This player's moves in the level being played. A retry keeps those of the first try.
    int GetMoveCount();
    static int GetMoveCount(const LevelRemoteData& levelRemoteData, int userRank);

    /// Of the level being played or just won, with the inventory's multiplier.
    int RewardMultiplier();
    int GetRewardMultiplierByLevel(int levelIndex);
    int GetLevelGoldReward(int level);
    /// The gold of the last won level, until the menu pays it out.
    int CachedLevelReward() const;
    void SetCachedLevelReward(int amount);

    /// How many failed tries make a level an easy game.
    int GetMaximumTryCount(int targetLevel);
    static int GetTryCount(float difficulty);
    float GetLevelCoefficientRatioForHard() const;
    float GetLevelCoefficientRatioForEasy() const { return 0; }

    std::string GetBalanceVersion() const;
    /// The record of the level last asked about, which need not be the one being played. May be null.
    std::shared_ptr<const LevelRemoteData> GetLevelRemoteData() const { return levelRemoteData; }
    /// Puts the entries of the running split test's table in place of the shipped ones.
    void ValidateLevelDatas();

    void GenerateLevel(Ref<LevelEditor::LevelGenerator> generator);
    void BuildLevel(Ref<LevelEditor::LevelGenerator> generator);
    /// Null before the first level; it stays after a level ends.
    const std::shared_ptr<LevelData>& GetCurrentLevel() const { return currentLevel; }
    Ref<GameZone> GetCurrentGameZone() const { return currentGameZone; }
    int GetGameZoneCount() const;
    /// The last zone is its own next.
    Ref<GameZone> GetNextGameZone() const;
    void SetNextGameZone();
    /// Empty for a position outside every zone.
    Ref<GameZone> GetGameZone(Vec2 position) const;
    /// Where the next unit drops in. Each call moves on.
    Vec2 GetSpawnPosition();
    /// Brings back the units that the camera has left behind.
    void RespawnUnits();
    void EnableGroundCollision(bool enable);

    /// These two leave the input off, for the later steps of the level's start.
    Task SpawnWinStreakItems();
    Task SpawnPreLevelBoosters();
    /// Drops what came with a bought continue, and resumes play `inputDelay` seconds later.
    Task SpawnEndGameOfferItems(EndGameOffer endGameOffer, int inputDelay);
    /// The power-ups and pre-level boosters used in this level.
    std::vector<Gameplay::PositiveItemUsage> GetPositiveItemUsages() const;

    void RegisterGoalListener(std::shared_ptr<Goal> goal, Ref<GoalListener> listener);
    /// Without force, a goal that still needs units stays.
    void RemoveGoalListener(std::shared_ptr<Goal> goal, bool forceRemove);
    void RemoveAllGoalListeners();
    /// `priorScoreDepended` leaves out goals that units on their way will fill. With `getIndirectListeners`, a unit
    /// that makes other units counts as what it makes.
    std::vector<Ref<GoalListener>> GetRegisteredGoalListeners(const UnitIdentity& identity,
                                                              bool priorScoreDepended = false,
                                                              bool getIndirectListeners = false) const;
    /// A goal of bubbles of any colour is listed once for each colour.
    Goals GetAllGoals(bool priorScoreDepended = false) const;
    /// By the hash of the unit's identity, without its state and lives.
    const OrderedMap<int, Goals>& GetActiveGoals() const { return goals; }
    float CalculateAverageGoalCompleteRatio() const;

    /// While on, no guides are shown.
    static inline PerRun<bool> isDebugMode;

    Ref<LevelEditor::LevelGenerator> levelGenerator;
    Ref<WinStreakAnimator> winStreakAnimator;
    Ref<UnitSpawner> unitsSpawner;
    Ref<GuideManager> guideManager;
    Ref<GameUIController> gameUIController;
    Ref<LevelBuilder> levelBuilder;
    std::shared_ptr<Gifts::LevelCoinRewardItem> levelCoinRewardItem;
    std::shared_ptr<Gameplay::PositiveItemTracker> positiveItemTracker;
    /// The numbers of the levels that are replayed after the last one.
    std::vector<int> ultimateModeLevelIndexes;
    /// -1 until the first zone is entered.
    int currentGameZoneIndex = 0;
    bool readyToSpawnInventoryItems = false;
    bool levelContainsMissilePack = false;
    /// Whether a level has started in this run of the game.
    bool anyLevelEntered = false;

protected:
    void Awake() override;

private:
    struct LevelMoves {
        int levelNumber = 0;
        int moveCount = 0;
    };

    void OnLevelStarted();
    /// Also keeps the record as `levelRemoteData`.
    const LevelRemoteData* LookUpRemoteData(int targetLevel);
    const LevelDatas* TableEntry(int targetLevel) const;

    void Reset();
    void SetGameDifficulty();
    void CheckLevelFeatures(bool displayGuide);
    void RemovePreviousGoalListeners();
    void RegisterGoalListeners();
    void InitializeSpawners();
    void CheckWinStreakBreaker(std::shared_ptr<LevelDynamicUnitSpawner> dynamicSpawner,
                               std::shared_ptr<LevelLimitedUnitSpawner> limitedSpawner);
    void TryToFreezeGameZones();
    Task HoldInputUntilFieldIsFull(CancellationToken cancellation);

    AllLevelDatas allLevelDatas;
    std::shared_ptr<const LevelRemoteData> levelRemoteData;
    LevelMoves cachedMoveCount;
    std::shared_ptr<LevelData> currentLevel;
    Ref<GameZone> currentGameZone;
    OrderedMap<int, Goals> goals;
};
