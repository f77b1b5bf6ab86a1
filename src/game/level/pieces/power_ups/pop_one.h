#pragma once

#include "game/level/pieces/power_ups/power_up.h"

class Animator;
class ParticleSystem;

/// The hammer: one hit on one piece.
class PopOne : public PowerUp {
public:
    void Describe(Fields& fields) override;
    InventoryItemType GetPowerUpType() const override { return InventoryItemType::PopOne; }

private:
    void CastRay() override;
    void OnAnimationComplete() override;
    int PackCost() const override;

    Tween Swing(Vec2 landing);
    void PopTarget(Vec2 hitPosition);
    /// Empty if the piece has left the field meanwhile, or has been hit.
    Ref<Unit> TakeTarget();

    Ref<Node> hammer;
    Ref<Animator> hammerAnimator;
    Ref<ParticleSystem> popParticle;

    Ref<Unit> target;
    CancellationToken targetInPlay;
    Tween leaving;
};
