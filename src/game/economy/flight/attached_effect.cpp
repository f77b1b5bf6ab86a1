/*
 * Borrows a particle system from the object pools and hangs it on a host node. Each later call
 * first checks that the effect is still attached there, so a default-constructed or outdated
 * handle does nothing.
 */
#include "game/economy/flight/attached_effect.h"

#include "game/level/loop/pools/object_pool_controller.h"

AttachedEffect::AttachedEffect(ObjectType type, const AnyNode& host, Vec2 localPosition, Vec2 localScale, Start start)
    : effect(ObjectPoolController::Instance()->GetObject<ParticleSystem>(type)), host(host) {
    effect->node->SetParent(host, false);
    effect->node->SetAsFirstSibling();
    effect->node->SetLocalPosition(localPosition);
    effect->node->SetLocalScale(localScale);
    if (start == Start::AtOnce) {
        effect->Clear();
        effect->Play();
    } else {
        // An effect may start by itself when the pool hands it out.
        effect->Stop();
        effect->Clear();
    }
}

void AttachedEffect::Play() const {
    if (IsAttached()) {
        effect->Play();
    }
}

bool AttachedEffect::IsAttached() const {
    // A pooled effect can be switched off or moved to another host while this handle still points
    // to it, hence all three tests.
    return effect && effect->node->IsActiveSelf() && effect->node->Parent() == host;
}

float AttachedEffect::Stop() const {
    if (!IsAttached()) {
        return 0;
    }
    effect->Stop();
    // The longest possible life, so no particle outlasts the answer.
    return effect->Settings().life.max;
}

void AttachedEffect::GiveBack() const {
    if (IsAttached()) {
        ObjectPoolController::Instance()->ResetObject(effect);
    }
}
