#pragma once

#include "game/level/content/records/game_unit_pack.h"

/// An amount that depends on the player's skill, rounded up. Rank 4 goes one step beyond rank 3.
int AmountAtRank(float atRank1, float atRank3, int rank);

/// One kind of unit that a zone drops.
class LevelUnitData {
public:
    LevelUnitData(std::shared_ptr<GameUnit> unit, UnitState unitState, int count, std::string customData)
        : unit(std::move(unit)), unitState(unitState), count(count), customData(std::move(customData)) {}

    void SetCount(int value) { count = std::max(value, 0); }

    std::shared_ptr<GameUnit> unit;
    UnitState unitState;
    /// Of an endless kind, how many go into each stack; of a limited one, how many are left.
    int count;
    /// 1 when the kind counts for a goal.
    int priority = 0;
    std::string customData;

protected:
    friend class LevelDynamicUnitSpawner;

    /// Takes a unit from the pool as the spawners do, and announces it if it is a booster.
    static Ref<Unit> Drop(const std::shared_ptr<GameUnit>& gameUnit, UnitState state, Vec2 position);
};
