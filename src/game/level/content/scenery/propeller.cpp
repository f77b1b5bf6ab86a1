/*
 * Records a propeller's type, speed and place, and drives its hinge. Initialize only stores the
 * speed; the blades get it when SetHidgeJointMotorValue is called, which in turn leaves the stored
 * speed alone.
 */
#include "game/level/content/scenery/propeller.h"

#include "engine/physics/hinge_joint.h"
#include "game/level/content/scenery/obstacle.h"

REGISTER_TYPE(LevelEditor::Propeller);

namespace {

constexpr float DEGREES_PER_SPEED = 10;
constexpr float MAX_TORQUE = 10000;

} // namespace

namespace LevelEditor {

void Propeller::Describe(Fields& fields) {
    fields("propellerType", propellerType);
    fields("speed", speed);
}

void Propeller::Initialize(int motorSpeed, const SerializedTransform2D& transform) {
    speed = motorSpeed;
    transform.Place(node);
}

void Propeller::Initialize(const AnyNode& templateObject) {
    propellerType = ObjectTypeName(templateObject);
}

void Propeller::SetHidgeJointMotorValue(int motorSpeed) {
    const Ref<Body> body = node->Get<Body>();
    body->SetSimulated(true);
    // Clears any spin left from before, so the blades start from rest.
    body->SetAngularVelocity(0);
    const Ref<HingeJoint> hinge = node->Get<HingeJoint>();
    hinge->SetMotor(static_cast<float>(motorSpeed) * DEGREES_PER_SPEED, MAX_TORQUE);
    // A speed of 3 gives 30 degrees a second. At 0 the motor must be off, as one aiming at 0 would
    // brake the blades with its torque.
    hinge->SetUseMotor(motorSpeed != 0);
}

} // namespace LevelEditor
