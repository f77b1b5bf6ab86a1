#pragma once

#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"

class ParticleSystem;
class Unit;

/// A pooled missile in flight, nose to the right. It gives back one of the input's waiting objects when it is done.
class Missile : public Component {
public:
    void Describe(Fields& fields) override;

    /// Takes off from where `pose` is, and lands the hit that is reserved on the target. Without one it leaves the
    /// view.
    void Launch(const Node& pose, Ref<Unit> reservedTarget);

private:
    Tween FlyTo(Vec2 destination);
    void Steer();
    void Strike();
    void BurnOut();

    Ref<SpriteRenderer> hull;
    Ref<ParticleSystem> exhaust;

    Tween flight;
    Ref<Unit> target;
    CancellationToken targetInPlay;
    /// Where the target was at the launch, and where it was last seen.
    Vec2 aim{0};
    Vec2 targetOrigin{0};
    Vec2 previousPosition{0};
    /// What is left of the straight run from the pack, and the share of the flight's time that the run took.
    float runLeft = 0;
    float runShare = 0;
};
