#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// What the jigsaw event drops into levels. Without that event it only pops.
class JigsawPuzzlePiece : public FragileBlock {
public:
    bool IsTargetable() const override;
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override;
    void PlayPopSound() override {}

private:
    static void IncreaseEventScore();
};
