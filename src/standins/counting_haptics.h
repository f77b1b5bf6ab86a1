#pragma once

#include "engine/services/haptics.h"

/// A desktop has nothing to shake, so this only counts the impacts that a phone would give.
class CountingHaptics : public Haptics {
public:
    void SetEnabled(bool enabled) override { isEnabled = enabled; }
    void Impact(HapticImpact) override { impactCount += isEnabled ? 1 : 0; }

    int ImpactCount() const { return impactCount; }

private:
    bool isEnabled = true;
    int impactCount = 0;
};
