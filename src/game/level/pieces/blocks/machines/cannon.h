#pragma once

#include "engine/animation/tween.h"
#include "game/level/pieces/blocks/machines/spawning_block.h"

/// Each hit burns its fuse further. The last fires a volley of balloons, which take the places of bubbles, and reloads.
class Cannon : public SpawningBlock {
public:
    void Describe(Fields& fields) override;

    UnitIdentity GetUnitIdentity() const override { return UnitIdentity(unitType); }
    void Reset() override;
    void OnPlaced(const std::vector<std::shared_ptr<GameUnit>>& related, const std::string& customData) override;
    /// A `CannonData`, which aims the barrel.
    void ParseCustomData(const std::string& customData) override;

    /// The hits until the level wants no more balloons.
    int Durability() const override;
    bool IsTargetable() const override;
    /// Also books the balloons of the volleys that the reserved hits will fire.
    void SetChecked(bool checked, PopResource resource) override;
    void DecreasePriorScore(PopResource) override {}
    void IncreasePriorScore(PopResource) override {}

    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;
    using SpawningBlock::SetLives;
    /// 0 reloads.
    void SetLives(int value) override { lives = value == 0 ? defaultLives : value; }

    int SpawnAmount() const override;
    UnitType SpawnUnitType() const override { return UnitType::Balloon; }
    void OnSpawnLimitReached(bool force) override;
    void CheckSpawnLimit() override;
    void SetActiveStopper(bool isActive, bool withAnimation);

private:
    Task Fire(PopResource popResource, CancellationToken cancellation);
    void SpawnObject();
    void SetLivesState();
    void Vibrate();
    void ResetTransformToDefault();

    std::shared_ptr<GameUnit> gameUnitToSpawn;
    int defaultSpawnAmount = 3;
    Ref<Node> spawnRefPoint;
    Ref<Node> smokeRefPoint;
    Ref<Node> stopper;
    Ref<ParticleSystem> sparks;
    Ref<Node> body;
    Ref<Node> bodyPivot;

    /// The volleys that are booked with the units controller.
    int cachedShotCount = 0;
    Tween popAnimation;
};
