#pragma once

#include "engine/services/haptics.h"

#include <map>

/// A desktop has nothing to shake, so this only counts the impacts that a phone would give.
class CountingHaptics : public Haptics {
public:
    void SetEnabled(bool enabled) override { isEnabled = enabled; }
    void Impact(HapticImpact impact) override {
        if (isEnabled) {
            ++impactCounts[impact];
        }
    }

    int ImpactCount() const {
        int count = 0;
        for (const auto& [impact, times] : impactCounts) {
            count += times;
        }
        return count;
    }
    int ImpactCount(HapticImpact impact) const {
        const auto found = impactCounts.find(impact);
        return found == impactCounts.end() ? 0 : found->second;
    }

private:
    bool isEnabled = true;
    std::map<HapticImpact, int> impactCounts;
};
