/*
 * Supplies the balloon's pop particle and sound, which do not depend on its lives.
 */
#include "game/level/pieces/blocks/simple/balloon.h"

#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Balloon);

void Balloon::PlayPopParticle() {
    PlayEffect(ObjectType::BalloonPopParticle);
}

void Balloon::PlayPopSound() {
    PlaySound(SoundEffectType::BalloonPop);
}
