/*
 * Draws the zone's outline on the "Particle" layer from the start.
 */
#include "game/level/pieces/blocks/unclickable_zone.h"

REGISTER_TYPE(UnclickableZone);

void UnclickableZone::Start() {
    spriteShapeRenderer->SetSortingLayer("Particle");
    spriteShapeRenderer->SetSortingOrder(0);
}
