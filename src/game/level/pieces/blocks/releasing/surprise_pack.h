#pragma once

#include "game/level/pieces/blocks/fragile_block.h"
#include "game/level/pieces/catalogs/surprise_pack_spawn_ratios.h"

/// A gift box that leaves one piece behind, drawn from its own table or else from the default one.
class SurprisePack : public FragileBlock {
public:
    void Reset() override;
    void ParseCustomData(const std::string& customData) override;
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;

private:
    void SpawnRandomBooster();

    SurprisePackSpawnRatios spawnRatios;
};
