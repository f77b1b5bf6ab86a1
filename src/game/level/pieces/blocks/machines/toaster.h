#pragma once

#include "engine/animation/tween.h"
#include "game/level/pieces/blocks/machines/goal_dispenser.h"

/// Pops up a slice with each hit, and bursts when the level has no use for toast.
class Toaster : public GoalDispenser {
public:
    void Describe(Fields& fields) override;

    void Reset() override;
    void PlayPopParticle() override { PlayEffect(ObjectType::ToasterPopParticle); }
    void PlayPopSound() override;
    void OnSpawnLimitReached(bool force) override;

private:
    void Dispense(const Ref<GoalListener>& listener) override;
    void DoToasterAnimation();
    Task Burst(CancellationToken cancellation);

    Ref<Node> handle;
    Ref<Node> handleDefaultPos;
    Ref<Node> handlePulledPos;
    /// The slice that waits in the slot.
    Ref<Node> toast;
    Tween leverAnimation;
};
