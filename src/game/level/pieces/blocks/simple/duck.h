#pragma once

#include "game/level/pieces/block.h"

/// Raises the water of a watery level when a booster or power-up pops it.
class Duck : public Block {
public:
    bool IsTargetable() const override;
    int GetPopPriority() const override { return POP_PRIORITY; }
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

private:
    static constexpr int POP_PRIORITY = 3;
};
