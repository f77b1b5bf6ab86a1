#pragma once

#include "engine/core/ordered_set.h"
#include "game/level/content/spawning/level_unit_data.h"
#include "game/level/pieces/unit_identity.h"

class GameUnitSpawner;

/// One item of a stack.
struct UnitIdentityWithUnitState {
    UnitIdentity unitIdentity;
    UnitState unitState{};
    /// Null for event units and announced colours.
    std::shared_ptr<LevelUnitData> levelUnitData;
};

/// The endless supply of one zone: a shuffled stack of its kinds, which is filled again when it runs dry.
class LevelDynamicUnitSpawner {
public:
    explicit LevelDynamicUnitSpawner(const GameUnitSpawner& zoneSpawner);

    static int GetValueWithUserRank(const GameUnitPack& pack);

    void FillRandomStackOnInitialize();
    void FillRandomStack();
    /// In an easy game, makes a new stack with more of what the goals need, fewer blockers and fewer locks.
    void FillRandomStackThroughGameState();
    /// Nothing when the field is at its limit.
    Ref<Unit> SpawnNextUnit(Vec2 position);

    int GetActiveUnitsCount() const { return static_cast<int>(activeUnits.size()); }
    std::vector<UnitId> GetActiveUnits() const { return {activeUnits.begin(), activeUnits.end()}; }
    void AddIntoActiveUnitsList(UnitId id) { activeUnits.insert(id); }
    void RemoveFromActiveUnitsList(UnitId id) { activeUnits.erase(id); }
    /// These units count against the limit from now on, and no others.
    void DelegateActiveUnits(const std::vector<UnitId>& ids);
    void DelegateInGameEventUnits(const std::vector<UnitIdentityWithUnitState>& eventUnits);
    std::vector<UnitIdentityWithUnitState> GetInGameEventUnitsFromStack() const;

    void AddColoredUnitToQueue(const UnitIdentity& unitIdentity);
    int GetColoredUnitsCount() const { return static_cast<int>(coloredUnits.size()); }

    int concurrentUnitLimit;
    std::vector<std::shared_ptr<LevelUnitData>> unitDatas;
    /// The first item falls next.
    std::vector<UnitIdentityWithUnitState> randomStack;
    /// The bubbles that colour-changing pieces have announced.
    std::vector<UnitIdentityWithUnitState> coloredUnits;

private:
    void TryToAddInGameEventUnits();
    void ShuffleRandomStack();
    void RefillEmptyStack();
    void SortByGoals();

    OrderedSet<UnitId> activeUnits;
};
