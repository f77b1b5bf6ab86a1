/*
 * Checks the life of pooled objects, from being handed out to being put back, and the modifiers
 * that tune a pooled particle effect. The pool tests instantiate the real controller prefab and
 * watch whether nodes are active. The modifier test builds its own effect from inline YAML and
 * reads the particle settings after each call, so its steps build on one another.
 */
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/pools/particle_modifiers.h"
#include "game/level/loop/pools/particle_system_modifier.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

#include <gmock/gmock.h>

namespace {

class Pools : public testing::Test {
protected:
    Ref<ObjectPoolController> pools = Instantiate<ObjectPoolController>("managers/object_pools");
};

TEST_F(Pools, NeverHandOutOneObjectTwice) {
    const Ref<Node> pin = pools->GetObject(ObjectType::KinematicPin);
    pools->ResetObject(pin);
    // If the second reset stored the pin again, both requests below would get the same node.
    pools->ResetObject(pin);
    EXPECT_FALSE(pin->IsActiveSelf());

    EXPECT_EQ(pools->GetObject(ObjectType::KinematicPin), pin);
    EXPECT_NE(pools->GetObject(ObjectType::KinematicPin), pin);
}

TEST_F(Pools, TakeEverythingBackButTheExceptionsAndForgetTheDead) {
    const Ref<Node> kept = pools->GetObject(ObjectType::KinematicPin);
    const Ref<Node> taken = pools->GetObject(ObjectType::FrozenStateObject);
    // Destroyed while it still counts as handed out, so the pool has to drop a dead entry as well
    // as take back a living one.
    DestroyImmediate(pools->GetObject(ObjectType::FrozenStateObject));

    pools->ResetAllActiveObjects({ObjectType::KinematicPin});
    EXPECT_TRUE(kept->IsActiveSelf());
    EXPECT_FALSE(taken->IsActiveSelf());
    EXPECT_THAT(pools->GetObjectPool(ObjectType::FrozenStateObject).activeObjects, testing::IsEmpty());
}

TEST_F(Pools, NameTheKeyThatHasNoPrefab) {
    EXPECT_THAT([this] { pools->GetObject(ObjectType::Candy); },
                testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("Candy")));
}

TEST_F(Pools, GetAnEffectBackWhenItHasDiedOut) {
    const Ref<ParticleSystem> passing = pools->GetParticleEffect(ObjectType::JellyPopParticle, {});
    // With false as its last argument, this effect stays active after the two seconds that put the
    // other one away.
    const Ref<ParticleSystem> held = pools->GetParticleEffect(ObjectType::JellyPopParticle, {}, 0, true, false);
    RunSeconds(2);
    EXPECT_FALSE(passing->node->IsActiveSelf());
    EXPECT_TRUE(held->node->IsActiveSelf());
}

TEST(ParticleModifiers, ApplyTheirRowAndRestWhenTheEffectIsPutAway) {
    const Ref<Node> effect = BuildNodes(R"(
particles: {bursts: [25], radius: 1}
components:
  - ParticleModifierOrganizer
  - BurstCountModifier: {values: [{index: 0, value: 15}, {index: 3, value: 40}, {index: 0, playMode: Match3, value: 5}]}
  - ShapeRadiusModifier: {values: [{index: 0, value: 1}, {index: 2, value: 2}]}
  - ParticleSystemModifier: {particle: .}
)");
    const ParticleSettings& settings = effect->Get<ParticleSystem>()->Settings();
    const Ref<ParticleModifierOrganizer> organizer = effect->Get<ParticleModifierOrganizer>();

    organizer->InvokeModifiers(0);
    // Row 0 without a play mode is not applied on invoking: the count stays at the authored 25,
    // not 15.
    EXPECT_EQ(settings.bursts[0].count, 25);
    organizer->InvokeModifiers(0, ParticlePlayMode::Match3);
    EXPECT_EQ(settings.bursts[0].count, 5);
    organizer->InvokeModifiers(3);
    EXPECT_EQ(settings.bursts[0].count, 40);
    // The radius modifier has no row 3, so invoking 3 leaves the radius alone.
    EXPECT_EQ(settings.radius, 1);
    effect->SetActive(false);
    // Putting the effect away applies row 0, so it rests at 15 and not at the authored 25.
    EXPECT_EQ(settings.bursts[0].count, 15);

    effect->Get<ParticleSystemModifier>()->SetParticleBurstCountRate(0.5f, false);
    // The rate works on the authored 25, giving 12.5 and so 12; half of the current 15 would be 7.
    EXPECT_EQ(settings.bursts[0].count, 12);
}

} // namespace
