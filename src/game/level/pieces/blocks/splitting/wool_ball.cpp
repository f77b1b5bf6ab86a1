/*
 * Supplies the particle and the sound a wool ball pops with; splitting is inherited.
 */
#include "game/level/pieces/blocks/splitting/wool_ball.h"

#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(WoolBall);

void WoolBall::PlayPopParticle() {
    PlayEffect(ObjectType::WoolBallPopParticle);
}

void WoolBall::PlayPopSound() {
    PlaySound(SoundEffectType::WoolBallPop);
}
