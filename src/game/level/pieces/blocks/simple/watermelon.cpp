/*
 * Plays one particle and sound at four lives, and a second pair at any other count.
 */
#include "game/level/pieces/blocks/simple/watermelon.h"

#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Watermelon);

void Watermelon::PlayPopParticle() {
    PlayEffect(lives == 4 ? ObjectType::WatermelonPopParticle_2 : ObjectType::WatermelonPopParticle_1);
}

void Watermelon::PlayPopSound() {
    PlaySound(lives == 4 ? SoundEffectType::WatermelonPop2 : SoundEffectType::WatermelonPop1);
}
