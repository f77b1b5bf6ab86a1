#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// A round progress bar.
class RadialBar : public Component {
public:
    void SetFillAmount(int currentValue, int max, bool displayClaimImage, float duration) {}
};
