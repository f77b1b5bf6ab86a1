/*
 * Refreshes the scale of the slider's fill after each SetValue.
 */
#include "game/ui/controls/custom_slider.h"

REGISTER_TYPE(CustomSlider);

void CustomSlider::Describe(Fields& fields) {
    Slider::Describe(fields);
    fields("threshold", threshold);
    fields("xFullScalePositionCurve", xFullScalePositionCurve);
    fields("yFullScalePositionCurve", yFullScalePositionCurve);
}

void CustomSlider::SetValue(float newValue) {
    Slider::SetValue(newValue);
    UpdateVisual();
}

void CustomSlider::UpdateVisual() {
    if (!FillRect()) {
        return;
    }
    Vec2 scale(1);
    // With a threshold of 0.2, a value of 0.05 reads the curves at 0.25. A threshold of 0 keeps
    // the full scale and avoids the division.
    if (threshold > 0 && Value() < threshold) {
        const float share = Value() / threshold;
        scale = {xFullScalePositionCurve.Evaluate(share), yFullScalePositionCurve.Evaluate(share)};
    }
    FillRect()->SetLocalScale(scale);
}
