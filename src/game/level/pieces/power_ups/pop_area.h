#pragma once

#include "engine/core/ordered_set.h"
#include "game/level/pieces/power_ups/power_up.h"

class ParticleSystem;

/// The area strike: a marker follows the finger, and where it lifts a rocket spirals down and hits all in a circle.
class PopArea : public PowerUp {
public:
    void Describe(Fields& fields) override;
    InventoryItemType GetPowerUpType() const override { return InventoryItemType::PopArea; }

private:
    void Update() override;
    void Aim() override;
    void CastRay() override;
    void OnAnimationComplete() override;
    int PackCost() const override;

    Tween LaunchRocket(Vec2 center);
    void Explode(Vec2 center);
    static OrderedSet<Ref<Unit>> FindTargets(Vec2 center, float radius);
    void HitTargets(Vec2 center);

    /// The centre of the strike, which spins while the rocket closes in on it.
    Ref<Node> rocketOrigin;
    Ref<Node> rocket;
    Ref<ParticleSystem> popParticle;
    /// The marker.
    Ref<Node> areaEffectParticle;
    /// Takes the spinning centre away a while after the impact.
    Tween lingering;
};
