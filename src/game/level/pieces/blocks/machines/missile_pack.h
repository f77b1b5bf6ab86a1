#pragma once

#include "game/level/pieces/blocks/fragile_block.h"

/// The first hit opens the pack, and the second launches its missiles at what the goals need most.
class MissilePack : public FragileBlock {
public:
    void Describe(Fields& fields) override;

    /// That of the closed pack, whatever its lives.
    UnitIdentity GetUnitIdentity() const override { return {unitType, PACKED_LIVES}; }
    void Reset() override;
    using Block::SetLives;
    void SetLives(int value) override;
    PopResource PopResourceType() const override { return PopResource::MissilePack; }
    bool IsTargetable() const override { return !isLaunching && Block::IsTargetable(); }
    /// Without particles, an open pack pops and launches nothing.
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override {}
    void PlayPopSound() override {}

    bool AreMissilesPacked() const { return lives > 1; }
    /// Reserves a hit on the most useful piece in reach. Empty when there is none.
    Ref<Unit> GetTarget() const;

private:
    static constexpr int PACKED_LIVES = 2;

    void Open(bool isParticlesNeeded, PopResource popResource);
    void StartLaunch(PopResource popResource);
    void Launch(size_t index, PopResource popResource);

    Ref<Node> packObject;
    Ref<Node> missilesObject;
    Ref<Node> shadowObject;
    Ref<Node> badgeObject;
    /// As drawn in the open pack, in the order of their launch.
    std::vector<Ref<Node>> missiles;
    bool isLaunching = false;
};
