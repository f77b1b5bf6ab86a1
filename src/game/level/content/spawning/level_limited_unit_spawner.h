#pragma once

#include "game/level/content/spawning/level_unit_data.h"

class GameUnitSpawner;
class GoalListener;

/// A supply that ends, of which only so many units are on the field at once.
class LevelLimitedUnitData : public LevelUnitData {
public:
    LevelLimitedUnitData(const LimitedGameUnitPack& pack, int limit);

    /// Negative when the limit has fallen below what is on the field.
    int GetRequiredUnitCount() const { return concurrentLimit - static_cast<int>(activeUnits.size()); }
    void AddIntoActiveUnitsList(UnitId id) { activeUnits.push_back(id); }
    void RemoveFromActiveUnitsList(UnitId id);
    bool ContainsUnit(UnitId id) const;
    const std::vector<UnitId>& GetActiveUnits() const { return activeUnits; }

    void SetGoalListeners(const std::vector<Ref<GoalListener>>& listeners);
    /// The mean claimed share of the open goals that this kind counts for; 1 without any.
    float GetCompleteRatio();
    /// Nothing when the supply has run out or is at its limit.
    Ref<Unit> SpawnNextUnit(Vec2 position);

    int defaultConcurrentLimit;
    int concurrentLimit;
    float spawnRatio = 0;

private:
    std::vector<UnitId> activeUnits;
    std::vector<Ref<GoalListener>> registeredGoalListeners;
};

/// The limited supplies of one zone.
class LevelLimitedUnitSpawner {
public:
    explicit LevelLimitedUnitSpawner(const GameUnitSpawner& zoneSpawner);

    static int GetConcurrentUnitCountWithUserRank(const LimitedGameUnitPack& pack);
    /// The supply that a unit on the field came from, or null.
    std::shared_ptr<LevelLimitedUnitData> GetLevelLimitedUnitData(UnitId id) const;
    bool IsLevelLimitedUnitDataExist(const std::shared_ptr<LevelLimitedUnitData>& entry) const;
    /// For a player who is behind: fewer blockers at once, and no more locks on what falls.
    void RefreshConcurrentLimitsThroughGameState();

    std::vector<std::shared_ptr<LevelLimitedUnitData>> limitedUnitDatas;
};
