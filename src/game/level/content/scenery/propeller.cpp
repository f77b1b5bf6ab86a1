#include "game/level/content/scenery/propeller.h"

#include "engine/physics/hinge_joint.h"

REGISTER_TYPE(LevelEditor::Propeller);

namespace {

constexpr float DEGREES_PER_SPEED = 10;
constexpr float MAX_TORQUE = 10000;

} // namespace

void LevelEditor::Propeller::SetHidgeJointMotorValue(int speed) {
    const Ref<Body> body = node->Get<Body>();
    body->SetSimulated(true);
    body->SetAngularVelocity(0);
    const Ref<HingeJoint> hinge = node->Get<HingeJoint>();
    hinge->SetMotor(static_cast<float>(speed) * DEGREES_PER_SPEED, MAX_TORQUE);
    hinge->SetUseMotor(speed != 0);
}
