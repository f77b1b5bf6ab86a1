/*
 * Runs the same check when a contact begins and while it lasts, so a key still locked at first
 * touch can open the padlock once it is free.
 */
#pragma once

#include "engine/physics/contact.h"
#include "game/level/pieces/blocks/collision_unit.h"

/// Opens the first padlock for keys that it touches.
class Key : public CollisionUnit, public ContactListener {
public:
    void OnCollisionBegin(const Contact& contact) override { OnCollisionStay(contact); }
    void OnCollisionStay(const Contact& contact) override;
    void UpdateScore(const Ref<GoalListener>& listener, bool moveToGoalListener) override;
    void PlayPopParticle() override {}
    void PlayPopSound() override {}

private:
    void OnCollision(const Ref<GoalListener>& listener);
};
