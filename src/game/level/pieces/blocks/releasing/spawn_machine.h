#pragma once

#include "game/level/pieces/block.h"

/// Never pops. Its lives count hits down, and the hit after the last makes it throw pieces into the field.
class SpawnMachine : public Block {
public:
    void Describe(Fields& fields) override;
    UnitIdentity GetUnitIdentity() const override { return UnitIdentity(unitType); }
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    void OnPlaced(const std::vector<std::shared_ptr<GameUnit>>& related, const std::string& customData) override;
    void SetSpawnUnit(std::shared_ptr<GameUnit> gameUnit);
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    using Block::SetLives;
    void SetLives(int value) override { lives = value < 0 ? defaultLives : value; }
    void PlayPopParticle() override {}
    void PlayPopSound() override {}

private:
    void SpawnObject() const;

    std::shared_ptr<GameUnit> gameUnitToSpawn;
    int defaultLives = 0;
    Ref<SpriteRenderer> spawnUnitIcon;
    Ref<Node> spawnRefPoint;
    int spawnAmount = 1;
};
