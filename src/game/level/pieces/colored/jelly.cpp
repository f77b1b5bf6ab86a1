/*
 * Lets a jelly take a hit from a neighbouring pop of its own colour, and plays its splash and
 * sound.
 */
#include "game/level/pieces/colored/jelly.h"

#include "engine/particles/particle_system.h"
#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Jelly);

void Jelly::NeighbourPopped(UnitColor checkColor) {
    if (checkColor == unitColor) {
        TakeTouchHit();
    }
}

void Jelly::PlayPopParticle() {
    const std::shared_ptr<GameUnit> gameUnit = Template();
    const Ref<ParticleSystem> splash = PlayEffect(ObjectType::JellyPopParticle);
    // One effect type serves jellies of every colour, so each splash is tinted from the template.
    splash->Settings().SetStartColor(gameUnit->GetParticleMainColor(), gameUnit->GetParticleAltColor());
}

void Jelly::PlayPopSound() {
    PlaySound(SoundEffectType::JellyPop);
}
