/*
 * Sends a solid glow from one rocket to the merge point, sized by the booster, without letting it
 * collide with either rocket.
 */
#include "game/level/pieces/visuals/booster_merge_effect.h"

#include "engine/animation/tween.h"
#include "engine/physics/physics.h"
#include "game/level/pieces/boosters/rocket.h"

namespace {

constexpr float LARGEST_GROWTH = 0.6f;

} // namespace

REGISTER_TYPE(BoosterMergeEffect);

void BoosterMergeEffect::Describe(Fields& fields) {
    fields.Required("collider", collider);
}

void BoosterMergeEffect::Initialize(const Ref<Rocket>& rocketToFollow, const Ref<Rocket>& rocketToMerge,
                                    Vec2 mergePosition, float duration) {
    // Both pairs are exempted before the glow is placed on top of the first rocket, which it would
    // otherwise push.
    Physics::IgnoreCollision(collider, rocketToFollow->GetCollider());
    Physics::IgnoreCollision(collider, rocketToMerge->GetCollider());
    node->SetPosition(rocketToFollow->node->Position());
    SetSize(BoosterSize::Medium);
    Tween::Move(node, mergePosition, duration);
}

void BoosterMergeEffect::SetSize(BoosterSize size) {
    // Growth is steep at first and levels off: half of Large's value gives rest 0.5 and scale
    // 1.525, Large itself 1.6.
    const float rest = 1 - static_cast<float>(size) / static_cast<float>(BoosterSize::Large);
    node->SetLocalScale(1 + LARGEST_GROWTH * (1 - rest * rest * rest));
}
