/*
 * Gives a node a short swell, with a particle effect if wanted. Both forms of Punch start the
 * effect first and then return the task of the scaling alone, so awaiting it does not wait for the
 * particles.
 */
#include "game/foundation/extensions/tweens.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/pools/particle_modifiers.h"

namespace Extensions {

namespace {

constexpr float PUNCH_SCALE = 1.1f;
constexpr float PUNCH_SECONDS = 0.1f;

void Sparkle(Vec2 position, int particleIndex) {
    const Ref<ObjectPoolController> pools = ObjectPoolController::Instance();
    // Without the pools the effect is skipped, but the swell still runs.
    if (!pools) {
        return;
    }
    const Ref<ParticleSystem> effect = pools->GetParticleEffect(ObjectType::UIPunchParticle, position, 0, false);
    if (const auto modifiers = effect->node->Get<ParticleModifierOrganizer>(); modifiers && particleIndex > 0) {
        modifiers->InvokeModifiers(particleIndex);
    }
    effect->Play();
}

Task Swell(const AnyNode& target, CancellationToken cancellation) {
    Tween::KillTarget(target);
    // A punch cut short leaves the node partly enlarged, and the next would start from there; so
    // each begins at scale 1, and a node with another scale loses it.
    target->SetLocalScale(1);
    // Two yoyo loops go up to 1.1 and back, 0.2 seconds in all.
    return Tween::Scale(target, PUNCH_SCALE, PUNCH_SECONDS).SetLoops(2, LoopType::Yoyo).Await(cancellation);
}

} // namespace

Task Punch(const AnyNode& target, bool withParticle, int particleIndex, CancellationToken cancellation) {
    if (withParticle) {
        Sparkle(target->Position(), particleIndex);
    }
    return Swell(target, cancellation);
}

Task Punch(const AnyNode& target, Vec2 particlePosition, CancellationToken cancellation) {
    Sparkle(particlePosition, 0);
    return Swell(target, cancellation);
}

} // namespace Extensions
