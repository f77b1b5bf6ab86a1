/*
 * Declares two bombs that differ in reach and in pop effect. CheckTargets calls the virtual
 * TargetAreaRadius, so the golden bomb widens the search by overriding that alone.
 */
#pragma once

#include "game/level/pieces/boosters/booster.h"

/// The booster that clears a round area.
class Bomb : public Booster {
public:
    void Describe(Fields& fields) override;
    void Reset() override;
    PopResource PopResourceType() const override { return PopResource::Bomb; }
    void CheckTargets(bool markAsChecked) override;
    void Pop(bool isParticlesNeeded, PopResource popArgument) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;
    // The flag is ignored, as the look follows IsUnlocked; the state must be up to date before
    // this call.
    void SetFrozenState(bool isActive) override { ShowLockState(); }
    void SetChainLockedState(bool isActive) override { ShowLockState(); }
    void SetCagedState(bool isActive) override;

    virtual float TargetAreaRadius() const;

protected:
    Ref<Animator> ActiveAnimator() const override { return animator; }
    Ref<ParticleModifierOrganizer> PunchParticles() const override { return punchParticleSystem; }
    float ExplodeSpeed(float delaySeconds) const override;

private:
    void ShowLockState();

    Ref<Animator> animator;
    Ref<ParticleModifierOrganizer> punchParticleSystem;
};

/// The bomb of the golden win streak, which clears all that is in view.
class GoldenBomb : public Bomb {
public:
    // One step above the plain bomb: medium while locked, large when free.
    float TargetAreaRadius() const override;
    void PlayPopParticle() override;
};
