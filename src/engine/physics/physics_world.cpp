/*
 * Runs the Box2D simulation of one run and keeps it in step with the scene. Frame hooks call Step
 * and Interpolate while a world exists, and both first carry stale colliders and bodies over to
 * the solver. A step then lets the solver move everything, has the bodies take up the result, and
 * delivers contacts last. The adapter sits between: it answers the solver's questions about
 * filtering and hands contacts to the tracker.
 */
#include "engine/physics/physics_world.h"

#include "engine/assets/assets.h"
#include "engine/core/frame_loop.h"
#include "engine/core/per_run.h"
#include "engine/physics/numbers.h"
#include "engine/scene/scene.h"

#include <box2d/box2d.h>

namespace {

/// Resting bodies are put to sleep all in the same step, as one that is awake wakes all that it touches.
constexpr int STEPS_PER_REST_CHECK = 15;

struct Settings {
    void Describe(Fields& fields) {
        fields.Required("gravity", gravity);
        fields("ignoredLayers", ignoredLayers);
    }

    Vec2 gravity;
    std::vector<std::pair<LayerMask, LayerMask>> ignoredLayers;
};

PerRun<PhysicsWorld> world;

void StepIfUsed() {
    if (world.Exists()) {
        world->Step();
    }
}

void InterpolateIfUsed() {
    if (world.Exists()) {
        world->Interpolate();
    }
}

const FrameHook stepHook(Phase::Physics, StepIfUsed);
const FrameHook interpolationHook(Phase::Interpolation, InterpolateIfUsed);

} // namespace

/// The solver, and the answers to what it asks during a step.
struct PhysicsWorld::Adapter final : b2ContactFilter, b2ContactListener {
    explicit Adapter(PhysicsWorld& owner) : owner(owner) {
        // The solver keeps bare pointers to the adapter, which holds the solver as a member and so
        // lives as long.
        solver.SetContactFilter(this);
        solver.SetContactListener(this);
    }

    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override {
        return owner.ShouldCollide(ColliderOf(first), ColliderOf(second));
    }
    void BeginContact(b2Contact* contact) override { owner.contacts.Begin(*contact); }
    void EndContact(b2Contact* contact) override {
        // Contacts end during a step, but also outside one, when a fixture is destroyed or its
        // body disabled. The lock tells the two apart, and the tracker is told which it is.
        owner.contacts.End(*contact, solver.IsLocked());
        // What was taken away may have held the other up.
        if (!solver.IsLocked()) {
            Disturb(ColliderOf(contact->GetFixtureA()));
            Disturb(ColliderOf(contact->GetFixtureB()));
        }
    }

    PhysicsWorld& owner;
    b2World solver{b2Vec2(0, 0)};
};

PhysicsWorld& PhysicsWorld::Instance() {
    return *world;
}

Collider& PhysicsWorld::ColliderOf(b2Fixture* fixture) {
    // Relies on each fixture carrying the address of its living collider in its user data; there
    // is no check for null.
    return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

PhysicsWorld::PhysicsWorld() : adapter(std::make_unique<Adapter>(*this)) {
    const b2BodyDef atOrigin;
    // A default body definition is static and at the origin, so the ground never moves. It needs
    // the adapter, which the initialiser has built by now.
    ground = Solver().CreateBody(&atOrigin);
    LoadSettings();
    // Filtering reads the layer held by the collider, so a node's new layer counts only after its
    // colliders are refreshed.
    Scene::OnLayerChanged.Subscribe(this, [](Node& node) {
        for (const Ref<Collider>& collider : node.GetAll<Collider>()) {
            collider->MarkStale();
        }
    });
}

// Defined here because the unique_ptr can only delete an Adapter whose full type is known.
PhysicsWorld::~PhysicsWorld() = default;

b2World& PhysicsWorld::Solver() {
    return adapter->solver;
}

void PhysicsWorld::Disturb(const Collider& collider) {
    // A collider without a body has no time at rest to reset.
    if (collider.body) {
        collider.body->restSeconds = 0;
    }
}

void PhysicsWorld::LoadSettings() {
    const auto settings = FromAsset<Settings>(Assets::Document("config/physics.yaml"));
    Solver().SetGravity({Simulable(settings.gravity.x), Simulable(settings.gravity.y)});
    // Each pair is entered in both directions, as LayersCollide looks up only one. With layer 3 in
    // the first mask and 5 in the second, entry 3 gains layer 5 and entry 5 gains layer 3.
    for (const auto& [first, second] : settings.ignoredLayers) {
        for (int layer = 0; layer < Layers::COUNT; ++layer) {
            LayerMask& ignored = ignoredLayers[layer];
            ignored = ignored | (first.Contains(layer) ? second : LayerMask());
            ignored = ignored | (second.Contains(layer) ? first : LayerMask());
        }
    }
}

void PhysicsWorld::Refresh() {
    // Colliders first: they are placed by their nodes alone, and a body's mass depends on them.
    while (!staleColliders.empty() || !staleBodies.empty()) {
        // An index stays valid if a refresh appends to the list, and the new entry is handled in
        // the same pass. A collider that is gone by now gives null and is skipped.
        for (std::size_t index = 0; index < staleColliders.size(); ++index) {
            if (Collider* collider = staleColliders[index].Get()) {
                collider->Refresh();
            }
        }
        staleColliders.clear();
        for (std::size_t index = 0; index < staleBodies.size(); ++index) {
            if (Body* body = staleBodies[index].Get()) {
                body->Refresh();
            }
        }
        staleBodies.clear();
    }
}

void PhysicsWorld::Step() {
    Refresh();
    // Joints prepare after the refresh, so that they work on bodies that are up to date.
    for (HingeJoint* joint : joints) {
        joint->BeforeStep();
    }
    Solver().Step(Time::FixedDelta(), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (Body* body : bodies) {
        body->AfterStep();
    }
    // The counter starts over at 15, so the check comes with steps 15, 30, 45 and so on.
    if (++stepsSinceRestCheck == STEPS_PER_REST_CHECK) {
        stepsSinceRestCheck = 0;
        std::ranges::for_each(bodies, &Body::SleepIfResting);
    }
    // Comes after the loops over the bodies, so that whatever the receivers enable or disable
    // cannot change a list that is being walked.
    contacts.Deliver();
}

void PhysicsWorld::Interpolate() {
    Refresh();
    const float fraction = Time::FixedStepFraction();
    for (Body* body : bodies) {
        body->Interpolate(fraction);
    }
}

bool PhysicsWorld::ShouldCollide(const Collider& first, const Collider& second) const {
    const auto isSecond = [&](const Ref<Collider>& collider) { return collider == &second; };
    // Searching one collider's list is enough, since IgnoreCollision enters each in the other's
    // list.
    return LayersCollide(first.layer, second.layer) && std::ranges::none_of(first.ignored, isSecond);
}

void PhysicsWorld::IgnoreLayerCollision(int first, int second, bool ignore) {
    for (const auto& [layer, other] : {std::pair(first, second), std::pair(second, first)}) {
        // A layer outside the table makes `at` throw std::out_of_range.
        LayerMask& ignored = ignoredLayers.at(layer);
        ignored = ignore ? ignored | LayerMask::OfIndex(other) : ignored & ~LayerMask::OfIndex(other);
    }
    for (b2Body* body = Solver().GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // The solver does not ask again about a pair that already has a contact unless its
            // fixture is marked like this.
            fixture->Refilter();
        }
    }
    // The solver leaves sleeping bodies where they are, so they are woken for the new rule to show
    // on them.
    WakeAll();
}

void PhysicsWorld::IgnoreCollision(Collider& first, Collider& second, bool ignore) {
    for (const auto& [collider, other] : {std::pair(&first, &second), std::pair(&second, &first)}) {
        // Drops the old entry and those of colliders that are gone. Ignoring a pair twice
        // therefore leaves one entry, and with `ignore` false this removal is all that is needed.
        std::erase_if(collider->ignored, [&](const Ref<Collider>& known) { return !known || known == other; });
        if (ignore) {
            collider->ignored.emplace_back(other);
        }
        collider->Refilter();
    }
}

void PhysicsWorld::WakeAll() {
    for (Body* body : bodies) {
        body->WakeUp();
    }
}
