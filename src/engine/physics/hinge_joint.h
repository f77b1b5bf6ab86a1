#pragma once

#include "engine/physics/body.h"

class b2RevoluteJoint;

/// Pins the body on its node to another body, or to the world, and lets it turn about the pin. The two are joined as
/// they lie at the next fixed step, and joined anew when this node is moved or a setting of the pin changes.
class HingeJoint : public Component {
public:
    void Describe(Fields& fields) override;

    /// Empty for the world. While the connected body is inactive the joint holds nothing.
    Ref<Body> ConnectedBody() const { return connectedBody; }
    void SetConnectedBody(const Ref<Body>& value);
    /// Where the pin is, in the node's space.
    Vec2 Anchor() const { return anchor; }
    void SetAnchor(Vec2 value);
    /// Where the pin is in the connected body's space. Without one, it is wherever the anchor lies.
    void SetConnectedAnchor(std::optional<Vec2> value);

    /// Speeds are degrees a second and limits are degrees from the joined pose, both **clockwise**.
    void SetMotor(float speed, float maxTorque);
    void SetUseMotor(bool value);
    bool UsesMotor() const { return useMotor; }
    float MotorSpeed() const { return motorSpeed; }
    void SetLimits(float lower, float upper);
    void SetUseLimits(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Body;
    friend class PhysicsWorld;

    void BeforeStep();
    void JoinIfLoose();
    void Release();
    void ApplySettings();

    Ref<Body> connectedBody;
    Vec2 anchor;
    std::optional<Vec2> connectedAnchor;
    bool collideConnected = false;
    bool useMotor = false;
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
    bool useLimits = false;
    float lowerAngle = 0;
    float upperAngle = 0;

    b2RevoluteJoint* native = nullptr;
};
