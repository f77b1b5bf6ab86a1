#pragma once

#include "engine/scene/component.h"

/// Anchors its node, whose parent fills the screen, to the part of the screen that no notch or system bar covers.
class SafeArea : public Component {
public:
    void SetSafeArea();

protected:
    void Awake() override;
};
