/*
 * Takes a life first, then pops within the same hit if none is left.
 */
#include "game/level/pieces/blocks/simple/swirl_lollipop.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/pools/particle_modifiers.h"

REGISTER_TYPE(SwirlLollipop);

void SwirlLollipop::Pop(bool isParticlesNeeded, PopResource popResource) {
    if (!IsReadyToPop(popResource)) {
        return;
    }
    if (lives > 0) {
        // With 1 life left the particles are held back here, since PopIfReady below receives the
        // same flag.
        LoseLife(isParticlesNeeded && lives > 1, popResource);
    }
    if (lives == 0) {
        PopIfReady(isParticlesNeeded, popResource);
    }
}

void SwirlLollipop::PlayPopParticle() {
    PlayEffect(ObjectType::SwirlLollipopPopParticle1)->node->Get<ParticleModifierOrganizer>()->InvokeModifiers(lives);
}

void SwirlLollipop::PlayPopSound() {
    PlaySound(SoundEffectType::SwirlLollipopPop);
}
