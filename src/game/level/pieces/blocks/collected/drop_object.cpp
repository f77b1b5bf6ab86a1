/*
 * Collects a piece on touching the ground, switching its collision detection off before
 * OnCollision runs.
 */
#include "game/level/pieces/blocks/collected/drop_object.h"

#include "game/level/pieces/level_layers.h"

void DropObject::OnTriggerStay(const Contact& contact) {
    if (CanBeCollected() && contact.other->node->Tag() == LevelTags::GROUND) {
        collisionDetection = false;
        OnCollision();
    }
}
