/*
 * Checks particle effects and trails by running frames and then looking at the particles, their
 * bounds or a captured picture. Effects are built on an inactive node, so that they start with
 * their settings in place. The expected numbers follow from rates, lifetimes and distances.
 * Lifetimes are chosen to outlast or to end within the time that is run, which decides whether a
 * count shows births or survivors.
 */
#include "engine/particles/particle_system.h"

#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/particles/trail_renderer.h"
#include "engine/render/graphics.h"
#include "support/frames.h"
#include "support/inline_assets.h"

namespace {

Ref<ParticleSystem> MakeEffect(ParticleSettings settings, const AnyNode& parent = nullptr) {
    const Ref<Node> node = Node::Create("Effect", parent);
    // While the node is inactive the effect cannot start, so waking it below plays with the given
    // settings and not with the defaults.
    node->SetActive(false);
    const Ref<ParticleSystem> effect = node->Add<ParticleSystem>();
    effect->Settings() = std::move(settings);
    node->SetActive(true);
    return effect;
}

TEST(Particles, AreBornAsTheScheduleSays) {
    const struct {
        const char* name;
        ParticleSettings settings;
        size_t born;
    } cases[] = {
        {"burst", {.bursts = {{.count = 7}}}, 7},
        {"repeated late burst", {.bursts = {{.count = 2, .time = 1, .cycles = 3, .interval = 0.5f}}}, 6},
        {"looping burst", {.loop = true, .duration = 1, .bursts = {{.count = 4}}}, 12},
        {"rate for a while", {.duration = 0.55f, .rate = 10}, 5},
        {"delayed loop", {.loop = true, .delay = 1.05f, .rate = 10}, 14},
        {"double speed", {.loop = true, .simulationSpeed = 2, .rate = 1.5f}, 7},
        {"capped", {.bursts = {{.count = 50}}, .maxParticles = 9}, 9},
        {"emission off", {.emit = false, .bursts = {{.count = 5}}, .rate = 10}, 0},
    };
    for (auto [name, settings, born] : cases) {
        // Nothing dies during the run, so the living particles are all that were born.
        settings.life = 100;
        const Ref<ParticleSystem> effect = MakeEffect(settings);
        RunSeconds(2.5f);
        EXPECT_EQ(effect->Particles().size(), born) << name;
    }
}

TEST(Particles, APooledEffectIsTunedAfterPlayAndReportsOnceWhenItsChildrenAreDone) {
    const auto effect =
        MakeEffect({.stopAction = ParticleStopAction::Callback, .bursts = {{.count = 15}}, .life = 0.2f});
    // The child does not start by itself but with its parent's Play. Its particle lives 1 second
    // against the parent's 0.2, so it decides when the whole effect is done.
    MakeEffect({.playOnEnable = false, .bursts = {{.count = 1}}, .life = 1}, effect);
    int stops = 0;
    effect->OnStopped.Subscribe([&] {
        stops++;
        // Puts the effect back to sleep as a pool would, ready for the second round.
        effect->node->SetActive(false);
    });

    for (int use = 0; use < 2; use++) {
        effect->node->SetActive(true);
        effect->Play();
        // Changed after Play but before the next frame: the burst must use the new count, 40 and
        // then 41, not the first 15.
        effect->Settings().bursts[0].count = 40 + use;
        RunFrames();
        EXPECT_EQ(effect->Particles().size(), 40u + use);
        RunSeconds(0.9f);
        // The parent's own particles are long dead, but the child's is not, so no stop has been
        // reported yet.
        EXPECT_TRUE(effect->IsPlaying());
        EXPECT_EQ(stops, use);
        RunSeconds(0.5f);
        EXPECT_EQ(stops, use + 1);
    }
}

TEST(Particles, AStoppedLoopDiesOutAndAPausedOneGoesOnWhereItWas) {
    const auto effect = MakeEffect({.loop = true, .stopAction = ParticleStopAction::Destroy, .rate = 30, .life = 1});
    RunSeconds(0.5f);
    const float age = effect->Particles().front().age;
    effect->Pause();
    // Longer than the particles' life of 1 second, so without the pause the oldest would be gone.
    RunSeconds(2);
    effect->Play();
    EXPECT_EQ(effect->Particles().front().age, age);

    effect->Stop();
    // No new particles are born, but those younger than 0.3 seconds at the stop are still alive.
    // After 1.2 seconds none are, and the stop action destroys the effect.
    RunSeconds(0.7f);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->Particles().empty());
    RunSeconds(0.5f);
    EXPECT_FALSE(effect);
}

TEST(Particles, FollowTheirNodeOrStayBehindAndAlwaysFallDownTheScreen) {
    const Ref<Node> carrier = Node::Create("Carrier");
    carrier->SetLocalRotation(90);
    carrier->SetLocalScale(2);
    ParticleSettings settings{.bursts = {{.count = 1}}, .direction = 0, .speed = 1, .life = 5, .gravity = 4};
    const auto local = MakeEffect(settings, carrier);
    settings.worldSpace = true;
    const auto world = MakeEffect(settings, carrier);
    // The particles have to be born before the carrier moves, or the one in world space would
    // start at the new place.
    RunFrames();
    carrier->SetPosition({10, 0});
    RunSeconds(1);

    // In one second the speed, turned upwards by the node and doubled by its scale, gives +2.
    // Gravity is doubled but not turned and gives -0.5 * 4 * 2 = -4, which leaves -2. Only the
    // local particle also moves the 10 to the side.
    EXPECT_LT(Distance(local->Bounds().Center(), {10, -2}), 0.1f);
    EXPECT_LT(Distance(world->Bounds().Center(), {0, -2}), 0.1f);
}

TEST(Particles, FillAMeshEvenly) {
    // The right triangle has an area of 1.5 and the left one 0.5, so three quarters of the 1000
    // particles belong on the right.
    const auto effect = MakeEffect({.bursts = {{.count = 1000}},
                                    .maxParticles = 1000,
                                    .mesh = {{{{0, 0}, {3, 0}, {0, 1}}}, {{{0, 0}, {-1, 0}, {0, 1}}}}});
    RunFrames();
    int onTheRight = 0;
    for (const Particle& particle : effect->Particles()) {
        const Vec2 place = particle.position;
        onTheRight += place.x > 0;
        // Tests the slanted edge of either triangle, with a little room for rounding.
        EXPECT_TRUE(place.y >= 0 && place.y + std::max(place.x / 3, -place.x) <= 1.001f);
    }
    EXPECT_NEAR(onTheRight, 750, 50);
}

TEST(Particles, LeaveTheGamesRandomNumbersAloneAndStopWithScaledTimeOnly) {
    Random::Seed(5);
    const float expected = Random::Value();
    // The same seed again: if an effect drew from the game's generator, the value at the end would
    // differ from the expected one.
    Random::Seed(5);
    Time::SetScale(0);
    const auto scaled = MakeEffect({.rate = 100});
    const auto unscaled = MakeEffect({.unscaledTime = true, .rate = 100});
    RunSeconds(0.5f);

    EXPECT_TRUE(scaled->Particles().empty());
    EXPECT_FALSE(unscaled->Particles().empty());
    EXPECT_EQ(Random::Value(), expected);
}

TEST(Particles, AnOverrideKeepsTheRestOfThePrefabAndSoDoesACopy) {
    // The ring inside the burst has its own size but takes the rest from its prefab. Copying the
    // placed ring, not the prefab, must keep both.
    const Ref<Node> ring = Instantiate("fx/burst")->Find("Ring");
    const Ref<ParticleSystem> copy = Instantiate<ParticleSystem>(ring);
    const ParticleSettings& original = Prefab("fx/shock_ring").Template<ParticleSystem>()->Settings();

    EXPECT_NE(copy->Settings().size, original.size);
    EXPECT_EQ(copy->Settings().sizeOverLife, original.sizeOverLife);
    RunFrames();
    EXPECT_EQ(copy->Particles().size(), 1u);
}

TEST(Particles, AreDrawnOnTheirParentsLayerInTheWorldAndInTreeOrderInACanvas) {
    // Variant 1 picks the middle colour, counting from zero, so the squares are red. The Effect
    // node emits nothing itself and only passes its sorting layer on to its child, which must
    // cover the piece that comes later in the tree.
    const InlineAssets assets({{"prefabs/still_square.yaml",
                                "particles: {bursts: [1], size: 2, colors: ['#00f', '#f00', '#00f'], variant: 1}"},
                               {"prefabs/sorted_effects.yaml", R"(
children:
  - {name: Effect, particles: {emit: false}, sortingLayer: Particle, children: [{use: still_square, at: [-3, 0]}]}
  - {name: Piece, sprite: pieces/bubble_green, sortingLayer: Unit, at: [-3, 0]}
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - {use: still_square, scale: 100, at: [300, 0]}
      - {name: Cover, image: ui/pixel, color: white, size: [100, 300], at: [350, 0]}
)"}});
    Instantiate("sorted_effects");
    RunFrames(2);

    const Picture picture = Graphics::Capture(256);
    const auto colorAt = [&](float worldX) {
        // The picture's height shows 20.48 world units. Dividing by the height for x as well keeps
        // the scale equal in both directions.
        return picture.At(picture.width / 2 + static_cast<int>(worldX / 20.48f * picture.height), picture.height / 2);
    };
    const Color red{1, 0, 0, 1};
    EXPECT_EQ(colorAt(-3), red);
    // In the canvas 100 units make one world unit, so the square spans 2 to 4 and the cover 3 to
    // 4. That puts 1.7 outside, 2.3 on the bare square and 3.5 on the cover, which comes later in
    // the tree.
    EXPECT_NE(colorAt(1.7f), red);
    EXPECT_EQ(colorAt(2.3f), red);
    EXPECT_EQ(colorAt(3.5f), Color::White());
}

TEST(Trail, CoversTheLatestWayAndForgetsItInThePool) {
    const Ref<TrailRenderer> trail = Node::Create("Flyer")->Add<TrailRenderer>();
    for (int frame = 0; frame <= 60; frame++) {
        trail->node->SetPosition({frame * TEST_FRAME_SECONDS * 10, 0});
        RunFrames();
    }
    // At 10 units per second the trail is as long as the way covered in its own lifetime.
    EXPECT_NEAR(trail->Bounds().Width(), 10 * trail->Seconds(), 0.5f);

    trail->node->SetActive(false);
    trail->node->SetActive(true);
    // If the old points were kept, the trail would stretch from the end of the flight to here.
    trail->node->SetPosition({-5, 0});
    RunFrames();
    EXPECT_LT(trail->Bounds().Width(), 0.5f);
}

} // namespace
