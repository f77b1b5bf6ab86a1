#pragma once

#include "engine/core/named_enum.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"

class b2Body;
class b2Joint;
class Collider;

/// A kinematic body moves only by its velocity or its node, and pushes dynamic ones aside.
NAMED_ENUM(BodyType, Dynamic, Kinematic, Static);

/// Lets physics move a node. The colliders on the node, and those below it that have no nearer body, are its shape.
/// Writing the node's position or rotation puts the body there; going inactive brings it to rest.
/// The setters throw `std::invalid_argument` for a number that is not finite.
class Body final : public Component {
public:
    void Describe(Fields& fields) override;

    BodyType Type() const { return type; }
    void SetType(BodyType value);
    bool IsKinematic() const { return type == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) { SetType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }
    /// A body that is not simulated stands still, touches nothing and is found by no query.
    bool IsSimulated() const { return simulated; }
    void SetSimulated(bool value);

    float Mass();
    void SetMass(float value);
    /// The mass is then the area of the colliders.
    bool UsesAutoMass() const { return useAutoMass; }
    void SetUseAutoMass(bool value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    /// For those of its colliders that have none of their own.
    const PhysicsMaterial& Material() const { return material; }
    void SetMaterial(const PhysicsMaterial& value);
    bool IsRotationFrozen() const { return freezeRotation; }
    void SetFreezeRotation(bool value);
    bool IsPositionFrozen() const { return freezePosition; }
    void SetFreezePosition(bool value);
    /// No body tunnels through a static or kinematic one; a continuous one not through dynamic ones either.
    bool IsContinuous() const { return continuous; }
    void SetContinuous(bool value);
    /// The node then moves smoothly between fixed steps, up to one step behind the body.
    bool IsInterpolated() const { return interpolate; }
    void SetInterpolated(bool value) { interpolate = value; }

    /// Where the body is after the last step.
    Vec2 Position();
    Vec2 Velocity() const;
    void SetVelocity(Vec2 value);
    /// In degrees a second.
    float AngularVelocity() const;
    void SetAngularVelocity(float value);
    /// A force or torque acts during the next step, an impulse at once. Both need an active, dynamic body.
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);
    void AddTorque(float torque);
    void AddAngularImpulse(float impulse);

    bool CanSleep() const { return canSleep; }
    void SetCanSleep(bool value);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

private:
    friend class Collider;
    friend class HingeJoint;
    friend class PhysicsWorld;

    struct Pose {
        Vec2 position;
        float degrees = 0;

        bool operator==(const Pose&) const = default;
    };

    void MarkStale();
    void MarkMassStale();
    /// Brings the simulation up to date with the node and the colliders.
    void Refresh();
    void FollowNode();
    void RefreshMass();
    void RefreshPin();
    void ApplySettings();
    void ReshapeColliders();
    void ReleaseJoints(bool onlyOwn);
    static void MarkCollidersStale(const Node& subtree);
    /// Whether forces can act, with everything up to date for them.
    bool PrepareForForce();
    void AfterStep();
    void SleepIfResting();
    void Interpolate(float fraction);
    void Show(const Pose& pose);

    BodyType type = BodyType::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    PhysicsMaterial material;
    bool useAutoMass = false;
    bool simulated = true;
    bool freezeRotation = false;
    bool freezePosition = false;
    bool continuous = false;
    bool interpolate = true;
    bool canSleep = true;

    b2Body* native = nullptr;
    b2Joint* pin = nullptr;
    /// Those that are part of it now; each takes itself off the list.
    std::vector<Collider*> colliders;
    /// Set while inactive, and taken up on activation.
    Vec2 startVelocity;
    float startAngularVelocity = 0;
    Pose previous;
    Pose current;
    /// What the node was last given, and what it made of that. Any other pose was written by someone else.
    Pose lastAsked;
    Pose shown;
    /// How long it has been awake and all but still.
    float restSeconds = 0;
    Vec2 checkedPosition;
    bool isStale = false;
    bool isMassStale = false;
    bool wasAwake = false;
    bool wasCarried = false;
};
