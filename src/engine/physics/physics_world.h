#pragma once

#include "engine/physics/contact_tracker.h"
#include "engine/physics/hinge_joint.h"
#include "engine/scene/layers.h"

class b2World;

/// The simulation of one run, shared by the physics components. Game code uses `Physics`.
///
/// Changes to the scene only mark bodies and colliders as stale; `Refresh` carries them over before a step or a query.
/// Nothing outside the module runs while the solver does.
class PhysicsWorld : public Object {
public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    /// With fewer, a deep pile stays squashed and goes on creeping for many seconds.
    static constexpr int POSITION_ITERATIONS = 8;

    static PhysicsWorld& Instance();
    /// The collider that a fixture belongs to.
    static Collider& ColliderOf(b2Fixture* fixture);
    /// Whether a fixture only stands in for an outline that has no area.
    static bool IsSpeck(b2Fixture* fixture) { return ColliderOf(fixture).isSpeck; }
    static int LayerOf(b2Fixture* fixture) { return ColliderOf(fixture).layer; }
    static void IgnoreCollision(Collider& first, Collider& second, bool ignore);

    PhysicsWorld();
    ~PhysicsWorld() override;

    b2World& Solver();
    /// What joints to the world hold on to.
    b2Body* Ground() const { return ground; }

    void Refresh();
    void Step();
    void Interpolate();
    bool LayersCollide(int first, int second) const { return !ignoredLayers.at(first).Contains(second); }
    void IgnoreLayerCollision(int first, int second, bool ignore);
    void WakeAll();

private:
    friend class Body;
    friend class Collider;
    friend class HingeJoint;

    struct Adapter;

    /// Makes the body of a collider start its time at rest anew.
    static void Disturb(const Collider& collider);
    void LoadSettings();
    bool ShouldCollide(const Collider& first, const Collider& second) const;

    std::unique_ptr<Adapter> adapter;
    b2Body* ground = nullptr;
    ContactTracker contacts;
    std::array<LayerMask, Layers::COUNT> ignoredLayers;
    /// The enabled ones.
    std::vector<Body*> bodies;
    std::vector<HingeJoint*> joints;
    std::vector<Ref<Body>> staleBodies;
    std::vector<Ref<Collider>> staleColliders;
    int stepsSinceRestCheck = 0;
    /// The body whose node is being moved by the simulation itself.
    Body* showing = nullptr;
    /// Kept between calls, so that a collider whose scale is tweened allocates nothing.
    std::vector<Shape> shapeBuffer;
};
