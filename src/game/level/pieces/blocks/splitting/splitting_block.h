#pragma once

#include "game/level/pieces/block.h"

/// A block whose lives are its size. A hit replaces it by two of the next size; only the smallest pops for a goal.
class SplittingBlock : public Block {
public:
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    int GoalScore() const override { return 1 << std::max(lives - 1, 0); }
    int Durability() const override { return 1 + LockCount(); }
    int DurabilityMargin() const override { return lives; }
    bool CanPop() const override { return lives == 1 && waitingDamage >= Durability(); }
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    bool FixRigidbody() override;

protected:
    virtual void PlaySplitEffects() { PlayPopSound(); }

private:
    float ColliderRadius() const;
    void SplitThisObject();
};
