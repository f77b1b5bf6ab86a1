#pragma once

#include "engine/services/service.h"

enum class HapticImpact { Light, Medium, Heavy };

/// The device's vibration motor, behind the player's switch.
class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void SetEnabled(bool enabled) = 0;
    virtual void Impact(HapticImpact impact) = 0;
};
