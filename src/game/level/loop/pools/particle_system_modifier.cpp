/*
 * Scales an effect's speed, size, radius, bursts and particle limit by rates. The rates are
 * measured from the settings copied in `Awake`, not from the live ones, so repeated calls replace
 * each other instead of piling up. Setters with a children flag walk the list from `Reached`,
 * where each modifier works from its own copy.
 */
#include "game/level/loop/pools/particle_system_modifier.h"

#include "engine/core/fields.h"
#include "game/startup/loading/loading_manager.h"

REGISTER_TYPE(ParticleSystemModifier);

void ParticleSystemModifier::Describe(Fields& fields) {
    fields.Required("particle", particle);
    fields("checkSortingLayerOnEnable", checkSortingLayerOnEnable);
}

void ParticleSystemModifier::Awake() {
    defaults = particle->Settings();
}

void ParticleSystemModifier::OnEnable() {
    if (checkSortingLayerOnEnable) {
        CheckSortingLayer();
    }
}

void ParticleSystemModifier::CheckSortingLayer() {
    // Without a loading manager the effect counts as outside a level and goes to the default
    // layer.
    const bool isInLevel = LoadingManager::Instance() && LoadingManager::Instance()->isGameplaySceneActive;
    for (const Ref<ParticleSystem>& effect : node->GetAllInChildren<ParticleSystem>()) {
        effect->SetSortingLayer(isInLevel ? "UI" : "Default");
    }
}

std::vector<Ref<ParticleSystemModifier>> ParticleSystemModifier::Reached(bool withChildren) {
    return withChildren ? node->GetAllInChildren<ParticleSystemModifier>() : std::vector{Ref(this)};
}

void ParticleSystemModifier::SetStartSpeed(float rate, bool modifyChildren) {
    for (const Ref<ParticleSystemModifier>& each : Reached(modifyChildren)) {
        each->particle->Settings().speed = each->defaults.speed * rate;
    }
}

void ParticleSystemModifier::SetStartSizeRate(float rate, bool modifyChildren) {
    for (const Ref<ParticleSystemModifier>& each : Reached(modifyChildren)) {
        each->particle->Settings().size = each->defaults.size * rate;
    }
}

void ParticleSystemModifier::SetParticleLocalScale(float scale, bool modifyChildren) {
    for (const Ref<ParticleSystemModifier>& each : Reached(modifyChildren)) {
        // Unlike the rates, this is the scale itself; no remembered scale is multiplied.
        each->node->SetLocalScale(scale);
    }
}

void ParticleSystemModifier::SetShapeRadiusRate(float rate, bool modifyChildren) {
    for (const Ref<ParticleSystemModifier>& each : Reached(modifyChildren)) {
        each->particle->Settings().radius = each->defaults.radius * rate;
    }
}

void ParticleSystemModifier::SetMaxParticleCountRate(float rate) {
    // The product is cut to a whole number: 25 particles at a rate of 0.5 give 12.
    particle->Settings().maxParticles = static_cast<int>(static_cast<float>(defaults.maxParticles) * rate);
}

void ParticleSystemModifier::SetParticleBurstCount(float rate, float parentCoeff, float childCoeff,
                                                   bool modifyChildren) {
    for (const Ref<ParticleSystemModifier>& each : Reached(modifyChildren)) {
        if (!each->defaults.bursts.empty()) {
            // The whole first burst is taken from the remembered settings and only its count is
            // scaled; later bursts stay as they are.
            ParticleBurst burst = each->defaults.bursts.front();
            burst.count = static_cast<int>(static_cast<float>(burst.count) * rate);
            each->particle->Settings().bursts.at(0) = burst;
        }
        // This runs for effects without bursts too. With a rate of 2 and coefficients 1.5 and 0.5,
        // remembered limits of 100 become 300 here and 100 on a child.
        each->SetMaxParticleCountRate(rate * (each == this ? parentCoeff : childCoeff));
    }
}
