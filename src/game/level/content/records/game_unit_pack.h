#pragma once

#include "engine/core/fields.h"
#include "game/level/pieces/catalogs/game_unit.h"

class Unit;

/// A unit's `InstanceId`, which it keeps through the pool.
using UnitId = std::uint64_t;

/// An amount of units of one kind in one state: a goal, a lock's target or a share of a spawner's stack.
struct GameUnitPack {
    void Describe(Fields& fields);

    std::shared_ptr<GameUnit> gameUnit;
    UnitState unitState{};
    int value = 0;
    /// The amount then runs from `valueMax` for the strongest players to `valueMin` at rank 3.
    bool multipleValue = false;
    float valueMax = 0;
    float valueMin = 0;
    std::string customData;
};

/// A supply that ends: `value` units in all, and only so many of them on the field at once.
struct LimitedGameUnitPack {
    void Describe(Fields& fields);

    std::shared_ptr<GameUnit> gameUnit;
    UnitState unitState{};
    int value = 0;
    /// Every rank then gets the maximum; otherwise rank 1 gets the minimum and rank 3 the maximum.
    bool syncUnitCounts = true;
    float maxActiveUnitCount = 0;
    float minActiveUnitCount = 0;
    std::string customData;
};

/// For authoring: removes the first pack of a unit, if there is one.
void RemoveFirstPack(std::vector<GameUnitPack>& packs, const std::shared_ptr<GameUnit>& gameUnit);
bool HasPack(const std::vector<GameUnitPack>& packs, const std::shared_ptr<GameUnit>& gameUnit);
