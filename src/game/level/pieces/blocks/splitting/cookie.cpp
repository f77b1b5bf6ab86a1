/*
 * Plays the same sound and particle for a split as for a pop.
 */
#include "game/level/pieces/blocks/splitting/cookie.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/pools/particle_modifiers.h"

REGISTER_TYPE(Cookie);

void Cookie::Reset() {
    Block::Reset();
    // One that a chain let go of was held upright.
    FreezeRotation(true);
}

// SplittingBlock::Pop calls this before it takes a life, so the particle modifiers get the size
// before the split.
void Cookie::PlaySplitEffects() {
    PlayPopSound();
    PlayPopParticle();
}

void Cookie::PlayPopParticle() {
    PlayEffect(ObjectType::CookiePopParticle)->node->Get<ParticleModifierOrganizer>()->InvokeModifiers(lives);
}

void Cookie::PlayPopSound() {
    PlaySound(SoundEffectType::CookiePop);
}
