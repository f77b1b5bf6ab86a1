/*
 * Picks the particle by whether two lives are left and turns it to match the nut, while the sound
 * stays the same.
 */
#include "game/level/pieces/blocks/simple/hazelnut.h"

#include "engine/particles/particle_system.h"
#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Hazelnut);

void Hazelnut::PlayPopParticle() {
    const ObjectType effect = lives == 2 ? ObjectType::HazelnutPopParticle_2 : ObjectType::HazelnutPopParticle_1;
    PlayEffect(effect)->node->SetRotation(node->Rotation());
}

void Hazelnut::PlayPopSound() {
    PlaySound(SoundEffectType::HazelnutBreak);
}
