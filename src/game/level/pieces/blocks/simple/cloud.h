#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// Hangs in front of the field and touches nothing. Any hit pops it, locked or not, and it flies off as puffs.
class Cloud : public FragileBlock {
public:
    void Describe(Fields& fields) override;
    void Reset() override;
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    bool IsMovingToGoalListener() const override { return true; }
    void UpdateScore(const Ref<GoalListener>& listener, bool moveToGoalListener) override;
    void SetSortingLayer(std::string_view layerName) override;
    bool FixRigidbody() override { return false; }
    using Block::SetLives;
    void SetLives(int value) override { lives = value; }
    void PlayPopParticle() override {}
    void PlayPopSound() override;

private:
    Ref<ParticleSystem> ps;
};
