/*
 * Puts the collecting line at its fixed height on Start, by which time the collider must be set.
 */
#include "game/level/content/scenery/ground.h"

#include "engine/core/fields.h"
#include "game/foundation/constants.h"

REGISTER_TYPE(Ground);

void Ground::Describe(Fields& fields) {
    fields.Required("edgeCollider2D", edgeCollider2D);
}

void Ground::Start() {
    edgeCollider2D->SetOffset({0, Constants::GROUND_OFFSET_Y});
}
