#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// A shell that boosters open. Once it is open any hit sends its gem to each goal that wants one.
class Gemstone : public FragileBlock {
public:
    void NeighbourPopped(UnitColor checkColor) override;
    bool IsMovingToGoalListener() const override { return true; }
    bool CheckGoalListeners() override;
    void UpdateScore(const Ref<GoalListener>& listener, bool moveToGoalListener) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

private:
    Ref<Node> CreateObject() const;
    void PlayShellParticle(bool withDust) const;
};
