/*
 * Declares a booster whose current look is chosen by `boosterType` each time it is needed. The
 * base class reaches the animator and the punch particles through the protected overrides, which
 * all ask `ActiveTemplate`, so no pointer to the look is kept that could go stale when the type
 * changes. Ice, chain and cage share one private handler for their locks.
 */
#pragma once

#include "engine/physics/contact.h"
#include "game/level/pieces/boosters/booster.h"

/// The booster that clears its row, its column or both. Two that touch merge.
class Rocket : public Booster, public ContactListener {
public:
    /// One of the rocket's two looks.
    struct Template {
        void Describe(Fields& fields);

        Ref<Animator> animator;
        Ref<Node> arrowsParent;
        Ref<ParticleModifierOrganizer> punchParticleSystem;
    };

    void Describe(Fields& fields) override;
    void Reset() override;
    void SetType(const std::shared_ptr<GameUnit>& unit) override;
    PopResource PopResourceType() const override { return PopResource::Rocket; }
    void Trigger(float delaySeconds, PopResource resource) override;
    void CheckTargets(bool markAsChecked) override;
    void PlayPopParticle() override;
    void PlayPopSound() override;
    void SetFrozenState(bool isActive) override { OnLockChanged(isActive, true); }
    void SetChainLockedState(bool isActive) override { OnLockChanged(isActive, true); }
    void SetCagedState(bool isActive) override;

    // Touches the arrows of the current look only, so the type has to be set before the call.
    void SetActiveArrowsParent(bool isActive) { ActiveTemplate().arrowsParent->SetActive(isActive); }

    /// The template that it was made from.
    std::shared_ptr<GameUnit> gameUnit;

protected:
    Ref<Animator> ActiveAnimator() const override { return ActiveTemplate().animator; }
    Ref<ParticleModifierOrganizer> PunchParticles() const override { return ActiveTemplate().punchParticleSystem; }
    // Plays a one-second clip so that it ends with the delay: 0.25 seconds give a speed of 4. The
    // delay must be above zero.
    float ExplodeSpeed(float delaySeconds) const override { return 1 / delaySeconds; }
    virtual ObjectType PopParticleType() const;
    // The first touch is treated like a lasting one. Testing on both counts lets a pair be noticed
    // even if collision detection is switched on while they already touch.
    void OnCollisionBegin(const Contact& contact) override { OnCollisionStay(contact); }

private:
    void OnCollisionStay(const Contact& contact) override;
    const Template& ActiveTemplate() const;
    void OnLockChanged(bool isActive, bool letsItRoll);

    Template horizontalTemplate;
    Template crossTemplate;
};

/// The larger rocket of the golden win streak.
class GoldenRocket : public Rocket {
protected:
    ObjectType PopParticleType() const override;
};
