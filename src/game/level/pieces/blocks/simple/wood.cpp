/*
 * Chooses the crate's effects by lives: two or three share a particle, and one has its own sound.
 */
#include "game/level/pieces/blocks/simple/wood.h"

#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Wood);

void Wood::PlayPopParticle() {
    PlayEffect(lives == 2 || lives == 3 ? ObjectType::WoodPopParticle_1 : ObjectType::WoodPopParticle_0);
}

void Wood::PlayPopSound() {
    PlaySound(lives == 1 ? SoundEffectType::WoodPop2 : SoundEffectType::WoodPop1);
}
