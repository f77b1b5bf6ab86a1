/*
 * Ties a node to a Box2D body and carries changes both ways. Setters store their value and push it
 * to the native body if there is one; otherwise `OnEnable` does so later. Changes to the node or
 * to the mass put the body on the world's stale list, and `Refresh` carries them over in one go.
 * After a step, `AfterStep` keeps the last two poses, and `Interpolate` writes a pose between them
 * to the node through `Show`. That write is told apart from foreign ones by the world's `showing`
 * pointer.
 */
#include "engine/physics/body.h"

#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/physics/numbers.h"
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

REGISTER_TYPE(Body);

namespace {

constexpr float MIN_MASS = 1e-4f;
/// As a share of what the mass has about the node's origin: with less, rounding could make the inertia negative.
constexpr float MIN_INERTIA_SHARE = 1e-3f;
/// Re-parenting a node moves it by less than this.
constexpr float POSITION_TOLERANCE = 1e-4f;
constexpr float DEGREES_TOLERANCE = 1e-2f;

/// A deep pile never gets as still as the solver asks before it lets it sleep: it breathes, and round pieces creep. So
/// a body also counts as resting when it has been this slow for this long.
constexpr float REST_SPEED = 0.15f;
constexpr float REST_DEGREES_PER_SECOND = 20;
constexpr float REST_SECONDS = 0.5f;
/// From one check to the next.
constexpr float REST_DRIFT = 0.04f;

b2BodyType NativeType(BodyType type) {
    return type == BodyType::Dynamic ? b2_dynamicBody : type == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
}

} // namespace

void Body::Describe(Fields& fields) {
    fields("type", type);
    fields("mass", mass);
    fields("useAutoMass", useAutoMass);
    fields("gravityScale", gravityScale);
    fields("drag", drag);
    fields("angularDrag", angularDrag);
    fields("material", material);
    fields("simulated", simulated);
    fields("freezeRotation", freezeRotation);
    fields("freezePosition", freezePosition);
    fields("continuous", continuous);
    fields("interpolate", interpolate);
    fields("canSleep", canSleep);
}

void Body::SetSimulated(bool value) {
    simulated = value;
    ApplySettings();
}

// The number is checked before it is stored, so a throw leaves the old setting in place. The other
// numeric setters do the same.
void Body::SetGravityScale(float value) {
    gravityScale = Simulable(value);
    ApplySettings();
}

void Body::SetDrag(float value) {
    drag = Simulable(value);
    ApplySettings();
}

void Body::SetAngularDrag(float value) {
    angularDrag = Simulable(value);
    ApplySettings();
}

void Body::SetFreezeRotation(bool value) {
    freezeRotation = value;
    ApplySettings();
}

void Body::SetFreezePosition(bool value) {
    freezePosition = value;
    ApplySettings();
}

void Body::SetContinuous(bool value) {
    continuous = value;
    ApplySettings();
}

void Body::SetCanSleep(bool value) {
    canSleep = value;
    ApplySettings();
}

void Body::SetMass(float value) {
    mass = Simulable(value);
    ApplySettings();
}

void Body::SetUseAutoMass(bool value) {
    useAutoMass = value;
    ApplySettings();
}

void Body::SetType(BodyType value) {
    if (std::exchange(type, value) != value) {
        ApplySettings();
        // Whether a collider without a usable shape gets a speck depends on the body being
        // dynamic, so a new type means building again.
        ReshapeColliders();
    }
}

void Body::SetMaterial(const PhysicsMaterial& value) {
    material = {Simulable(value.friction), Simulable(value.bounciness)};
    ReshapeColliders();
}

// The automatic mass is read from the solver after a refresh, so that colliders changed just
// before count. A body that is inactive, not simulated or not dynamic reports the mass that was
// set.
float Body::Mass() {
    return useAutoMass && PrepareForForce() ? native->GetMass() : mass;
}

Vec2 Body::Position() {
    // A pose just written to the node has to reach `current` before it is read.
    PhysicsWorld::Instance().Refresh();
    return native ? current.position : node->Position();
}

Vec2 Body::Velocity() const {
    return native ? ToVec2(native->GetLinearVelocity()) : startVelocity;
}

void Body::SetVelocity(Vec2 value) {
    // Called for its check alone: it throws before anything has changed.
    Simulable(value);
    restSeconds = 0;
    if (native) {
        native->SetLinearVelocity({value.x, value.y});
    } else {
        startVelocity = value;
    }
}

float Body::AngularVelocity() const {
    return native ? native->GetAngularVelocity() * RAD_TO_DEG : startAngularVelocity;
}

void Body::SetAngularVelocity(float value) {
    Simulable(value);
    restSeconds = 0;
    if (native) {
        // Box2D's fixed rotation keeps torques from turning a body, but a velocity set directly
        // would still turn it.
        native->SetAngularVelocity(freezeRotation ? 0 : value * DEG_TO_RAD);
    } else {
        startAngularVelocity = value;
    }
}

// Restarts the rest timer too, so that a pushed body is not put to sleep for how still it was
// before.
bool Body::PrepareForForce() {
    restSeconds = 0;
    PhysicsWorld::Instance().Refresh();
    return native && simulated && type == BodyType::Dynamic;
}

void Body::AddForce(Vec2 force) {
    if (PrepareForForce()) {
        native->ApplyForceToCenter({Simulable(force.x), Simulable(force.y)}, true);
    }
}

void Body::AddImpulse(Vec2 impulse) {
    if (PrepareForForce()) {
        native->ApplyLinearImpulseToCenter({Simulable(impulse.x), Simulable(impulse.y)}, true);
    }
}

void Body::AddTorque(float torque) {
    if (PrepareForForce()) {
        native->ApplyTorque(Simulable(torque), true);
    }
}

void Body::AddAngularImpulse(float impulse) {
    if (PrepareForForce()) {
        native->ApplyAngularImpulse(Simulable(impulse), true);
    }
}

bool Body::IsSleeping() const {
    return !native || !native->IsAwake();
}

void Body::Sleep() {
    // Changes that are still to be carried over would wake it again.
    PhysicsWorld::Instance().Refresh();
    if (native) {
        native->SetAwake(false);
    }
}

void Body::WakeUp() {
    restSeconds = 0;
    if (native) {
        native->SetAwake(true);
    }
}

// The native body has to exist before the settings and velocities are applied: without it,
// `ApplySettings` does nothing and `SetVelocity` would merely store the value again.
void Body::OnEnable() {
    WatchTransform();
    current = previous = shown = lastAsked = {Simulable(node->Position()), Simulable(node->Rotation())};
    b2BodyDef definition;
    definition.position = {current.position.x, current.position.y};
    definition.angle = current.degrees * DEG_TO_RAD;

    PhysicsWorld& world = PhysicsWorld::Instance();
    native = world.Solver().CreateBody(&definition);
    world.bodies.push_back(this);
    // Comes before the velocities, because a new native body is static and Box2D ignores a
    // velocity set on a static one.
    ApplySettings();
    SetVelocity(std::exchange(startVelocity, {}));
    SetAngularVelocity(std::exchange(startAngularVelocity, 0));
    // Colliders here and below may now have this as their nearest body, and have to choose their
    // host again.
    MarkCollidersStale(*node);
}

void Body::OnDisable() {
    if (!native) {
        return;
    }
    // Box2D destroys a body's joints along with it, which would leave `pin` and the hinges
    // pointing at freed memory.
    ReleaseJoints(false);
    // `Reshape` queues an active collider to look for another host, and `Detach` takes it off this
    // list, which ends the loop.
    while (!colliders.empty()) {
        colliders.back()->Reshape();
        colliders.back()->Detach();
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.Solver().DestroyBody(std::exchange(native, nullptr));
    std::erase(world.bodies, this);
}

void Body::OnTransformChanged() {
    const Body* moved = PhysicsWorld::Instance().showing;
    if (moved != this) {
        // Remembers that another body's move brought this one along, which `FollowNode` then
        // undoes. A later write by anything else clears the flag, and so counts as a real move.
        wasCarried = moved && type == BodyType::Dynamic && simulated;
        MarkStale();
    }
}

// Goes below nearer bodies as well; colliders there find the host they already have and keep it.
void Body::MarkCollidersStale(const Node& subtree) {
    for (const auto& component : subtree.ComponentList()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) {
            collider->MarkStale();
        }
    }
    for (const auto& child : subtree.ChildList()) {
        MarkCollidersStale(*child);
    }
}

void Body::MarkStale() {
    // The flag keeps the body from being queued twice before `Refresh` clears it.
    if (native && !std::exchange(isStale, true)) {
        PhysicsWorld::Instance().staleBodies.emplace_back(this);
    }
}

void Body::MarkMassStale() {
    isMassStale = true;
    MarkStale();
}

void Body::ReshapeColliders() {
    for (Collider* collider : colliders) {
        collider->Reshape();
    }
}

void Body::ApplySettings() {
    if (!native) {
        return;
    }
    native->SetType(NativeType(type));
    native->SetEnabled(simulated);
    native->SetGravityScale(gravityScale);
    native->SetLinearDamping(std::max(0.0f, drag));
    native->SetAngularDamping(std::max(0.0f, angularDrag));
    native->SetFixedRotation(freezeRotation);
    native->SetBullet(continuous);
    native->SetSleepingAllowed(canSleep);
    WakeUp();
    // Box2D works out the mass anew when the type or the fixed rotation changes, from fixtures
    // that have no density, so the wanted mass must be set again.
    MarkMassStale();
}

void Body::Refresh() {
    // Cleared first, so that a change made during the refresh can queue the body again.
    isStale = false;
    if (native) {
        FollowNode();
        // Follows `FollowNode`, which removes the pin of a body that was moved; the new one is
        // then made at the new place.
        RefreshPin();
        if (std::exchange(isMassStale, false)) {
            RefreshMass();
        }
    }
}

void Body::FollowNode() {
    const Pose written{node->Position(), node->Rotation()};
    const bool isNowhere = !IsSimulable(written.position) || !IsSimulable(written.degrees);
    if (isNowhere) {
        Log::Error("{} is nowhere, and goes back to where it was", DebugName());
    }
    // A dynamic body does not ride on another body that happens to be above it in the tree.
    if (std::exchange(wasCarried, false) || isNowhere) {
        Show(shown);
        return;
    }
    // Compared with what the node returned after the last write, not with what it was given, so
    // its rounding does not pass for a move.
    const bool isMoved = Distance(written.position, shown.position) > POSITION_TOLERANCE;
    const bool isTurned = std::abs(written.degrees - shown.degrees) > DEGREES_TOLERANCE;
    if (isMoved) {
        // Both ends of the interpolation move, or the node would glide over from the old place.
        current.position = previous.position = shown.position = written.position;
    }
    if (isTurned) {
        current.degrees = previous.degrees = shown.degrees = written.degrees;
    }
    if (isMoved || isTurned) {
        lastAsked = shown;
        // The pin and the hinges of this node are anchored to the old place. Hinges on other nodes
        // stay.
        ReleaseJoints(true);
        // Neighbours are woken on both sides of the move: first those that lose their support,
        // then those that the body now touches.
        std::ranges::for_each(colliders, &Collider::WakeNeighbours);
        native->SetTransform({current.position.x, current.position.y}, current.degrees * DEG_TO_RAD);
        std::ranges::for_each(colliders, &Collider::WakeNeighbours);
        WakeUp();
    }
}

// Sums the solid shapes at density 1, so that mass equals area, then scales the sum to the wanted
// mass. Areas of 2 and 6 centred at x = 0 and x = 4 give 8 and a centre at x = 3. Without area,
// the centre is the origin and the inertia equals the mass.
void Body::RefreshMass() {
    // The fixtures have no density: the solver's own sum aborts on a small shape far from the origin.
    b2MassData total{0, {0, 0}, 0};
    for (const b2Fixture* fixture = native->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (!fixture->IsSensor()) {
            b2MassData part;
            fixture->GetShape()->ComputeMass(&part, 1);
            total.mass += part.mass;
            total.center += part.mass * part.center;
            total.I += part.I;
        }
    }
    const bool hasArea = total.mass > 0;
    const b2Vec2 center = hasArea ? (1 / total.mass) * total.center : b2Vec2(0, 0);
    const float wanted = std::max(MIN_MASS, useAutoMass && hasArea ? total.mass : mass);
    // Box2D takes the inertia about the body's origin and subtracts mass times squared distance to
    // the centre; the rest must stay positive. For a centre 3 away, the least per unit of mass is
    // 9.009.
    const float leastInertia = center.LengthSquared() * (1 + MIN_INERTIA_SHARE);
    const b2MassData scaled{wanted, center, wanted * std::max(hasArea ? total.I / total.mass : 1, leastInertia)};
    native->SetMassData(&scaled);
}

void Body::RefreshPin() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    if (freezePosition && !pin) {
        b2RevoluteJointDef definition;
        // A revolute joint at the body's own position holds it in place but lets it turn.
        definition.Initialize(world.Ground(), native, native->GetPosition());
        pin = world.Solver().CreateJoint(&definition);
    } else if (!freezePosition && pin) {
        world.Solver().DestroyJoint(std::exchange(pin, nullptr));
    }
}

void Body::ReleaseJoints(bool onlyOwn) {
    // Goes before the loop, which takes each remaining joint to belong to a `HingeJoint`; the pin
    // carries no such pointer.
    if (pin) {
        native->GetWorld()->DestroyJoint(std::exchange(pin, nullptr));
    }
    for (b2JointEdge* edge = native->GetJointList(); edge;) {
        auto* joint = reinterpret_cast<HingeJoint*>(edge->joint->GetUserData().pointer);
        // Read before `Release`, which may free the joint that holds this edge.
        edge = edge->next;
        if (!onlyOwn || joint->node == node) {
            joint->Release();
        }
    }
}

void Body::AfterStep() {
    // For a sleeping body both poses end up equal, so interpolation leaves it still.
    previous = current;
    // The step that puts a body to sleep still moves it.
    if (std::exchange(wasAwake, native->IsAwake()) || wasAwake) {
        current = {ToVec2(native->GetPosition()), native->GetAngle() * RAD_TO_DEG};
    }
    const auto isSlow = [&] {
        return Length(Velocity()) < REST_SPEED && std::abs(AngularVelocity()) < REST_DEGREES_PER_SECOND;
    };
    // Most of a pile sleeps, and its speeds need no reading.
    restSeconds = wasAwake && isSlow() ? restSeconds + Time::FixedDelta() : 0;
    if (!interpolate) {
        // Without interpolation the node gets the new pose straight after the step.
        Interpolate(1);
    }
}

void Body::SleepIfResting() {
    // Overlapping bodies are pushed apart without getting any velocity.
    const bool isDrifting = Distance(std::exchange(checkedPosition, current.position), current.position) > REST_DRIFT;
    // A slowly driven kinematic body passes for slow, but Box2D clears the velocity of a body put
    // to sleep, which would stop it for good.
    const bool isDriven = type == BodyType::Kinematic && (Velocity() != Vec2(0) || AngularVelocity() != 0);
    if (restSeconds >= REST_SECONDS && canSleep && !isDrifting && !isDriven) {
        native->SetAwake(false);
    }
}

void Body::Interpolate(float fraction) {
    // From x = 2 to x = 3, a fraction of 0.25 shows 2.25. The solver's angle does not wrap at a
    // full turn, so degrees need no shortest way round.
    const Pose pose = interpolate ? Pose{LerpUnclamped(previous.position, current.position, fraction),
                                         LerpUnclamped(previous.degrees, current.degrees, fraction)}
                                  : current;
    // A body that stands still causes no writes to its node.
    if (pose != lastAsked) {
        Show(pose);
    }
}

void Body::Show(const Pose& pose) {
    PhysicsWorld& world = PhysicsWorld::Instance();
    // While this is set, `OnTransformChanged` can tell the simulation's own write from a foreign
    // one, here and on the nodes below.
    world.showing = this;
    node->SetPosition(pose.position);
    node->SetRotation(pose.degrees);
    world.showing = nullptr;
    lastAsked = pose;
    // Read back with its rounding, which also asks to be told of the next change.
    shown = {node->Position(), node->Rotation()};
}
