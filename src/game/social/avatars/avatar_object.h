#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// The pooled picture of an avatar.
class AvatarObject : public Component {
public:
    void Initialize(int id, Action onClick, bool autoDisable) {}
};
