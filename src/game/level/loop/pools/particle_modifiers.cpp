/*
 * Registers the particle modifier components and hands one index and play mode on to the modifiers
 * that the organizer's node finds, each paired with the effect on its own node.
 */
#include "game/level/loop/pools/particle_modifiers.h"

REGISTER_TYPE(BurstCountModifier);
REGISTER_TYPE(MaxParticlesModifier);
REGISTER_TYPE(OrderInLayerModifier);
REGISTER_TYPE(ShapeRadiusModifier);
REGISTER_TYPE(StartSizeModifier);
REGISTER_TYPE(StartSpeedModifier);
REGISTER_TYPE(GamePlay::ParticleModifiers::RateOverTimeModifier);
REGISTER_TYPE(ParticleModifierOrganizer);

void BurstCountModifier::Apply(ParticleSystem& effect, const float& count) {
    // The fraction is cut off, so 7.9 gives 7. The effect needs at least one burst, or `at`
    // throws.
    effect.Settings().bursts.at(0).count = static_cast<int>(count);
}

void ParticleModifierOrganizer::InvokeModifiers(int index, ParticlePlayMode playMode) {
    for (const Ref<BaseModifier>& modifier : node->GetAllInChildren<BaseModifier>(true)) {
        modifier->ModifyParticle(index, modifier->node->Get<ParticleSystem>(), playMode);
    }
}
