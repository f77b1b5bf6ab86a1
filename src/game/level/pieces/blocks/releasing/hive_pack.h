#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// A bee house that throws three hives into the field when it breaks.
class HivePack : public FragileBlock {
public:
    int GoalScore() const override { return HIVES; }
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

private:
    static constexpr int HIVES = 3;

    void CreateChildren();
};
