/*
 * Plays one particle for every stage, but a different sound at one life.
 */
#include "game/level/pieces/blocks/simple/statue.h"

#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Statue);

void Statue::PlayPopParticle() {
    PlayEffect(ObjectType::StatuePopParticle);
}

void Statue::PlayPopSound() {
    PlaySound(lives == 1 ? SoundEffectType::LegoPop2 : SoundEffectType::LegoPop1);
}
