#pragma once

#include "engine/scene/component.h"
#include "game/level/content/records/serialized_transform.h"

namespace LevelEditor {

/// Blades on a hinge, driven by a motor or pushed round by the pieces.
class Propeller : public Component {
public:
    /// In tens of degrees a second, clockwise. At 0 the blades turn freely.
    void SetHidgeJointMotorValue(int speed);
    SerializedTransform2D GetSerializedTransform() const { return SerializedTransform2D(node); }
};

} // namespace LevelEditor
