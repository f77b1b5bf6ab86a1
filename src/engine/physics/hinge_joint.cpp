/*
 * Keeps the settings of a hinge and makes the solver's joint from them when it can. A change to
 * the pin or the connected body releases the joint, and BeforeStep makes it anew; motor and limits
 * are applied to the living joint instead. While native is null the hinge is loose, and settings
 * are merely stored until JoinIfLoose applies them.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/core/fields.h"
#include "engine/physics/numbers.h"
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

REGISTER_TYPE(HingeJoint);

void HingeJoint::Describe(Fields& fields) {
    fields("connectedBody", connectedBody);
    fields("anchor", anchor);
    fields("connectedAnchor", connectedAnchor);
    fields("collideConnected", collideConnected);
    fields("useMotor", useMotor);
    fields("motorSpeed", motorSpeed);
    fields("maxMotorTorque", maxMotorTorque);
    fields("useLimits", useLimits);
    fields("lowerAngle", lowerAngle);
    fields("upperAngle", upperAngle);
}

void HingeJoint::SetConnectedBody(const Ref<Body>& value) {
    connectedBody = value;
    Release();
}

void HingeJoint::SetAnchor(Vec2 value) {
    anchor = Simulable(value);
    Release();
}

void HingeJoint::SetConnectedAnchor(std::optional<Vec2> value) {
    // Only a given anchor can fail here; an empty one is checked as zero and passes.
    Simulable(value.value_or(Vec2()));
    connectedAnchor = value;
    Release();
}

void HingeJoint::SetMotor(float speed, float maxTorque) {
    motorSpeed = Simulable(speed);
    maxMotorTorque = Simulable(maxTorque);
    ApplySettings();
}

void HingeJoint::SetUseMotor(bool value) {
    useMotor = value;
    ApplySettings();
}

void HingeJoint::SetLimits(float lower, float upper) {
    lowerAngle = Simulable(lower);
    upperAngle = Simulable(upper);
    ApplySettings();
}

void HingeJoint::SetUseLimits(bool value) {
    useLimits = value;
    ApplySettings();
}

void HingeJoint::OnEnable() {
    PhysicsWorld::Instance().joints.push_back(this);
}

void HingeJoint::OnDisable() {
    Release();
    std::erase(PhysicsWorld::Instance().joints, this);
}

void HingeJoint::BeforeStep() {
    JoinIfLoose();
    // A slow motor must not be mistaken for a body that has come to rest.
    if (native && useMotor && motorSpeed != 0) {
        node->Get<Body>()->restSeconds = 0;
    }
}

void HingeJoint::JoinIfLoose() {
    if (native) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    const Ref<Body> body = node->Get<Body>();
    // Only a reference that was never set means the world. One whose body is gone yields no
    // partner below, so the hinge stays loose and does not get pinned to the ground.
    const bool isToWorld = connectedBody.InstanceId() == 0;
    b2Body* const other = isToWorld ? world.Ground() : connectedBody ? connectedBody->native : nullptr;
    if (!body || !body->native || !other || other == body->native) {
        return;
    }
    // The solver's bodies have no scale, so it is multiplied in here: anchor (1, 0) on a node of
    // scale 2 lies 2 from the body's origin. A pin in the world is taken as it is.
    const Vec2 ownPin = anchor * node->WorldScale();
    const Vec2 otherPin = connectedAnchor.value_or(Vec2()) * (isToWorld ? Vec2(1) : connectedBody->node->WorldScale());
    if (!IsSimulable(ownPin) || !IsSimulable(otherPin)) {
        return;
    }

    // The solver measures the other body's turn against this one, which makes this one's count clockwise.
    b2RevoluteJointDef definition;
    // Takes both local anchors from this one point, and the present angle between the bodies as
    // zero for the limits. A connected anchor then replaces the second, and the solver pulls the
    // two pins together.
    definition.Initialize(body->native, other, body->native->GetWorldPoint({ownPin.x, ownPin.y}));
    if (connectedAnchor) {
        definition.localAnchorB = {otherPin.x, otherPin.y};
    }
    definition.collideConnected = collideConnected;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    native = static_cast<b2RevoluteJoint*>(world.Solver().CreateJoint(&definition));
    ApplySettings();
}

void HingeJoint::Release() {
    if (native) {
        PhysicsWorld::Instance().Solver().DestroyJoint(std::exchange(native, nullptr));
    }
}

void HingeJoint::ApplySettings() {
    if (native) {
        native->EnableMotor(useMotor);
        native->SetMotorSpeed(motorSpeed * DEG_TO_RAD);
        native->SetMaxMotorTorque(std::abs(maxMotorTorque));
        native->EnableLimit(useLimits);
        // The solver requires the lower limit not to exceed the upper, so they are sorted here: 30
        // and -10 become -10 to 30. The fields keep the order they were given in.
        native->SetLimits(std::min(lowerAngle, upperAngle) * DEG_TO_RAD, std::max(lowerAngle, upperAngle) * DEG_TO_RAD);
    }
}
