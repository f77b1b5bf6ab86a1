#pragma once

#include "engine/physics/contact.h"
#include "game/level/pieces/colored/color_unit.h"

/// The piece that the player taps. `BubbleGroup` finds those that pop with it.
class Bubble : public ColorUnit, public ContactListener {
public:
    void Reset() override;
    void SetState(UnitState state) override;
    /// A bubble stays upright, but its block of ice tumbles.
    void SetFrozenState(bool isActive) override { FreezeRotation(isActive); }
    bool IsMovingToGoalListener() const override { return true; }
    void PlayPopParticle() override;
    /// The tap plays one sound for the whole group.
    void PlayPopSound() override {}

protected:
    void OnEnable() override;
    void OnCollisionBegin(const Contact& contact) override;

private:
    bool dropSoundPlayed = false;
    double onEnableTime = 0;
};
