/*
 * Binds the parts of a power-up's button to required fields; PowerUp uses them through its face
 * without null checks, so a part added to the struct has to be bound here too.
 */
#include "game/level/pieces/power_ups/power_up_face.h"

#include "engine/core/fields.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"

REGISTER_TYPE(PowerUpFace);

void PowerUpFace::Describe(Fields& fields) {
    fields.Required("countText", countText);
    fields.Required("countBackgroundImage", countBackgroundImage);
    fields.Required("iconImage", iconImage);
    fields.Required("lockImage", lockImage);
    fields.Required("plusSprite", plusSprite);
    fields.Required("infinitySprite", infinitySprite);
    fields.Required("redSprite", redSprite);
    fields.Required("buttonParticles", buttonParticles);
    fields.Required("reminderParticles", reminderParticles);
}
