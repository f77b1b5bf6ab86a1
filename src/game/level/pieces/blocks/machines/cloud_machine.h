#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// A machine that pushes one tube in with each hit, and bursts into a square of clouds with the hit after the last.
class CloudMachine : public FragileBlock {
public:
    static constexpr int CLOUDS_PER_SIDE = 3;

    void Describe(Fields& fields) override;

    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    using Block::SetLives;
    void SetLives(int value) override { lives = value; }
    int GoalScore() const override { return CLOUDS_PER_SIDE * CLOUDS_PER_SIDE; }
    void DecreasePriorScore(PopResource) override {}
    void IncreasePriorScore(PopResource) override {}
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override { PlayEffect(ObjectType::CloudMachinePopParticle); }
    void PlayPopSound() override;

protected:
    void OnDisable() override;

private:
    /// The tube that the next hit pushes in.
    int NextTube() const { return static_cast<int>(tubes.size()) + 1 - lives; }
    void SinkTube();
    /// A bump, or at the last life a shake without end.
    void Rattle();
    void SpawnObjects();
    void CreateObject(Vec2 offset);

    std::shared_ptr<GameUnit> gameUnitToSpawn;
    /// Each rests at the origin of its parent.
    std::vector<Ref<Node>> tubes;
    Ref<Node> metalTransform;
};
