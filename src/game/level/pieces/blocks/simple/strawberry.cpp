/*
 * Gives three and two lives a particle each and other counts a third, while three and two share
 * one sound.
 */
#include "game/level/pieces/blocks/simple/strawberry.h"

#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Strawberry);

void Strawberry::PlayPopParticle() {
    if (lives == 3) {
        PlayEffect(ObjectType::StrawberryPopParticle_3);
    } else {
        PlayEffect(lives == 2 ? ObjectType::StrawberryPopParticle_2 : ObjectType::StrawberryPopParticle_1);
    }
}

void Strawberry::PlayPopSound() {
    PlaySound(lives == 2 || lives == 3 ? SoundEffectType::CupCakePop1 : SoundEffectType::JellyPop);
}
