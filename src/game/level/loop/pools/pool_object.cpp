/*
 * Gives a pooled particle effect back to the pool controller when it stops, provided its node is
 * still active in the hierarchy.
 */
#include "game/level/loop/pools/pool_object.h"

#include "game/level/loop/pools/object_pool_controller.h"

REGISTER_TYPE(PoolObject);

void PoolObject::Awake() {
    if (const Ref<ParticleSystem> effect = node->Get<ParticleSystem>()) {
        effect->OnStopped.Subscribe(this, [this] {
            if (node->IsActiveInHierarchy()) {
                ObjectPoolController::Instance()->ResetObject(node);
            }
        });
    }
}
