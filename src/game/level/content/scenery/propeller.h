#pragma once

#include "engine/scene/component.h"
#include "game/level/content/records/serialized_transform.h"

namespace LevelEditor {

/// Blades on a hinge, driven by a motor or pushed round by the pieces.
class Propeller : public Component {
public:
    void Describe(Fields& fields) override;

    /// In tens of degrees a second, clockwise. At 0 the blades turn freely.
    void SetHidgeJointMotorValue(int motorSpeed);
    SerializedTransform2D GetSerializedTransform() const { return SerializedTransform2D(node); }

    /// For authoring.
    void Initialize(int motorSpeed, const SerializedTransform2D& transform);
    /// For authoring: stands for the pooled propeller of which this is a copy.
    void Initialize(const AnyNode& templateObject);

    /// The name of its `ObjectType`.
    std::string propellerType;
    int speed = 0;
};

} // namespace LevelEditor
