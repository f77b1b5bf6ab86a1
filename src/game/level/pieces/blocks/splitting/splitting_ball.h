#pragma once

#include "game/level/pieces/blocks/splitting/splitting_block.h"

/// A splitting block that neighbouring pops hit too. It stays upright, and rolls only while it is frozen or chained.
class SplittingBall : public SplittingBlock, public IAffectedByNeighbour {
public:
    void Reset() override;
    void NeighbourPopped(UnitColor) override { TakeTouchHit(); }
    void SetFrozenState(bool isActive) override { FollowLock(isActive); }
    void SetChainLockedState(bool isActive) override { FollowLock(isActive); }

private:
    void FollowLock(bool isAdded);
};
