/*
 * Plays the bush's pop effects: the particle's modifiers receive the current lives, while the
 * sound stays the same.
 */
#include "game/level/pieces/blocks/simple/bush.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/pools/particle_modifiers.h"

REGISTER_TYPE(Bush);

void Bush::PlayPopParticle() {
    PlayEffect(ObjectType::BushPopParticle)->node->Get<ParticleModifierOrganizer>()->InvokeModifiers(lives);
}

void Bush::PlayPopSound() {
    PlaySound(SoundEffectType::BushPop);
}
