#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// Introduces the coupon on the continue panel.
class ExtraMovesCouponTutorial : public Component {
public:
    bool IsReady() const { return false; }
    void Activate() {}
};
