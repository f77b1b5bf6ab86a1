#pragma once

#include "game/level/pieces/blocks/machines/goal_dispenser.h"

/// Takes a picture with each hit, and puts its lens cap on when the level has no use for pictures.
class PhotoCamera : public GoalDispenser {
public:
    void Describe(Fields& fields) override;

    void Reset() override;
    void PlayPopParticle() override {}
    void PlayPopSound() override {}
    void OnSpawnLimitReached(bool force) override;
    void SetActiveStopper(bool isActive, bool withAnimation);

private:
    void Dispense(const Ref<GoalListener>& listener) override;
    void PlayFlashEffect();
    void PlayPunchAnimation();

    Ref<Node> stopper;
    Ref<SpriteRenderer> flashRenderer;
    Ref<Node> renderObject;
};
