#pragma once

#include "game/level/pieces/unit.h"

/// A piece that is collected by touching something: a hive or a key. Hits only take its locks off.
class CollisionUnit : public Unit {
public:
    UnitIdentity GetUnitIdentity() const override { return UnitIdentity(unitType); }
    void Initialize(const std::shared_ptr<GameUnit>&) override {}
    void Reset() override;
    int Durability() const override { return LockCount(); }
    bool IsTargetable() const override { return waitingDamage < Durability() && Unit::IsTargetable(); }
    bool CanPop() const override { return false; }
    bool IsMovingToGoalListener() const override { return true; }

    /// Cleared when it is collected.
    bool collisionDetection = true;

protected:
    bool CanBeCollected() const { return collisionDetection && IsUnlocked(); }
    /// No hit announces such a piece, so its goal's prior score falls only when it is counted.
    static void ClaimPriorScore(const GoalListener& listener);
};
