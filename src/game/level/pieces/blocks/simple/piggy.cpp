/*
 * Gives two lives their own particle and sound, with another pair for other counts, and turns the
 * particle to match the piggy bank.
 */
#include "game/level/pieces/blocks/simple/piggy.h"

#include "engine/particles/particle_system.h"
#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Piggy);

void Piggy::PlayPopParticle() {
    const ObjectType effect = lives == 2 ? ObjectType::PiggyPopParticle_2 : ObjectType::PiggyPopParticle;
    PlayEffect(effect)->node->SetRotation(node->Rotation());
}

void Piggy::PlayPopSound() {
    PlaySound(lives == 2 ? SoundEffectType::PiggyBankBreak2 : SoundEffectType::PiggyBankBreak);
}
