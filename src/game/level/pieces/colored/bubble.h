#pragma once

#include "engine/core/ordered_set.h"
#include "engine/physics/contact.h"
#include "game/level/pieces/colored/color_unit.h"

class Bubble;

/// Bubbles of one colour that touch, and the pieces around them. A piece that has a hit coming is left out.
struct BubbleGroup {
    /// In the order in which they were reached.
    std::vector<Ref<Bubble>> bubbles;
    OrderedSet<Ref<Unit>> neighbours;
};

/// The piece that the player taps.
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

    /// The flood fill from this bubble, which comes first. A locked bubble is alone in its group.
    BubbleGroup FindGroup();
    /// One step of it: sorts what touches this bubble into the group or its neighbours.
    void CheckAround(const UnitIdentity& checkIdentity, BubbleGroup& group);

protected:
    void OnEnable() override;
    void OnCollisionBegin(const Contact& contact) override;

private:
    bool dropSoundPlayed = false;
    double onEnableTime = 0;
};
