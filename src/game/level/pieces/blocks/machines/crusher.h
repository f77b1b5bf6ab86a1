#pragma once

#include "engine/animation/tween.h"
#include "game/level/pieces/blocks/machines/fixed_block.h"

/// A machine with a bar that is as long as its lives. Each hit feeds one unit of the bar in. The last hit counts for
/// the goal at once, and the machine pops when the bar is gone.
class BarCrusher : public FixedBlock {
public:
    void Describe(Fields& fields) override;

    UnitIdentity GetUnitIdentity() const override { return UnitIdentity(unitType); }
    void Reset() override;
    void Initialize(const std::shared_ptr<GameUnit>&) override {}
    /// A `CrusherData`, which gives the lives.
    void ParseCustomData(const std::string& customData) override;

    bool IsTargetable() const override { return !isSpent && FixedBlock::IsTargetable(); }
    void Pop(bool isParticlesNeeded, PopResource popResource) override;
    void PlayPopParticle() override { PlayEffect(popEffect); }
    void PlayPopSound() override;

    /// Lags behind the lives while the machine runs.
    float BarLength() const { return rawMaterialSpriteRenderer->Size().x; }

protected:
    void OnDisable() override;
    /// Told of each hit that feeds the bar, and of its coming to rest.
    virtual void OnCrushing() {}
    virtual void OnCrushingStopped() {}

    Ref<SpriteRenderer> rawMaterialSpriteRenderer;

private:
    void CountForGoals();
    void Crush(PopResource popResource);
    void StopCrushing();
    void SetBarLength(float length);

    ObjectType productEffect = ObjectType::CrusherCandyParticle;
    ObjectType popEffect = ObjectType::CrusherPopParticle;
    /// The solid size of the machine without its bar, which sticks out to the right.
    Vec2 machineSize{1};

    bool isSpent = false;
    Tween rawMaterialTween;
    /// Held for as long as the machine runs.
    Ref<ParticleSystem> productParticle;
};

/// The crusher that chops a candy stick. Any pop beside it or its stick feeds it.
class Crusher : public BarCrusher, public IAffectedByNeighbour {
public:
    void NeighbourPopped(UnitColor) override { TakeTouchHit(); }
};
