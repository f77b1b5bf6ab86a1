/*
 * Chooses the brick's effects by lives: two or three share a particle, and one has its own sound.
 */
#include "game/level/pieces/blocks/simple/lego.h"

#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Lego);

void Lego::PlayPopParticle() {
    PlayEffect(lives == 2 || lives == 3 ? ObjectType::LegoPopParticle_1 : ObjectType::LegoPopParticle_0);
}

void Lego::PlayPopSound() {
    PlaySound(lives == 1 ? SoundEffectType::LegoPop2 : SoundEffectType::LegoPop1);
}
