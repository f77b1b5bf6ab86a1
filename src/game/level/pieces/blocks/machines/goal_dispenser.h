#pragma once

#include "game/level/pieces/blocks/machines/spawning_block.h"

/// A block that answers each hit by sending one item to the goal for its own kind.
class GoalDispenser : public SpawningBlock {
public:
    void Describe(Fields& fields) override;

    bool IsTargetable() const override { return CanSpawn() && (!isChecked || waitingDamage > 0); }
    bool CanPop() const override { return waitingDamage >= Durability(); }
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    bool IsMovingToGoalListener() const override { return true; }
    void TryToAddUnitDataOnSpawnerQueue(PopResource) override {}
    bool CheckGoalListeners() override;
    void UpdateScore(const Ref<GoalListener>& listener, bool moveToGoalListener) override;

    int SpawnAmount() const override;
    UnitType SpawnUnitType() const override { return unitType; }
    void CheckSpawnLimit() override;

protected:
    /// Brings out an item, and ends with `SendOff`.
    virtual void Dispense(const Ref<GoalListener>& listener) = 0;
    /// A pooled item at the outlet, which unrolls to its height. The level's end waits for it.
    Ref<Node> TakeItem(ObjectType type, float scale);
    /// What sends the item on its flight.
    Action SendOff(const Ref<Node>& item, const Ref<GoalListener>& listener, float secondsPerUnit) const;

    Ref<Node> spawnRefPoint;
};
