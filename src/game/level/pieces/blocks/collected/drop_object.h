#pragma once

#include "engine/physics/contact.h"
#include "game/level/pieces/blocks/collision_unit.h"

/// A piece that is collected when it reaches the floor.
class DropObject : public CollisionUnit, public ContactListener {
public:
    void OnTriggerBegin(const Contact& contact) override { OnTriggerStay(contact); }
    void OnTriggerStay(const Contact& contact) override;

protected:
    virtual void OnCollision() = 0;
};
