#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

/// Takes the drags that start on its node or inside it and does nothing with them, so that no list or page around it
/// moves it away from under the finger.
class DragStop : public Component, public DragHandler {
public:
    void OnDrag(const PointerEvent&) override {}
};
