#pragma once

#include "engine/services/service.h"

/// Selection is the faint tick of something chosen or counted; the impacts are taps of rising weight.
enum class HapticImpact { Light, Medium, Heavy, Selection };

/// The device's vibration motor, behind the player's switch.
class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void SetEnabled(bool enabled) = 0;
    virtual void Impact(HapticImpact impact) = 0;
};
