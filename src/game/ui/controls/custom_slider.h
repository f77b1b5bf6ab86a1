#pragma once

#include "engine/animation/curve.h"
#include "engine/ui/slider.h"

/// A slider whose fill shrinks away near the empty end, where its rounded caps would no longer fit.
class CustomSlider : public Slider {
public:
    void Describe(Fields& fields) override;
    void SetValue(float newValue) override;

private:
    void UpdateVisual();

    /// Below this value the curves scale the fill, by the value's share of it.
    float threshold = 0;
    Curve xFullScalePositionCurve = Curve::Constant(1);
    Curve yFullScalePositionCurve = Curve::Constant(1);
};
