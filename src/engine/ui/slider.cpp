/*
 * Keeps a number within a range and shows it by the anchors of the fill and the handle. New
 * values, new limits and drags pass through SetValue, which lets SetValueWithoutNotify correct and
 * draw the number and then tells the listeners if the stored one differs. A drag turns the
 * finger's place along the handle's parent into a ratio, and that into a value.
 */
#include "engine/ui/slider.h"

#include "engine/core/fields.h"
#include "engine/ui/image.h"

REGISTER_TYPE(Slider);

void Slider::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("value", value);
    fields("min", minValue);
    fields("max", maxValue);
    fields("wholeNumbers", wholeNumbers);
    fields("direction", direction);
    fields("fill", fill);
    fields("handle", handle);
    fields("onChange", onChange);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    SetValueWithoutNotify(value);
}

void Slider::SetValue(float newValue) {
    const float oldValue = value;
    SetValueWithoutNotify(newValue);
    if (value != oldValue) {
        onChange();
        onValueChanged(value);
    }
}

void Slider::SetValueWithoutNotify(float newValue) {
    // NaN becomes the minimum, as it would differ from every old value. Rounding precedes
    // clamping: with whole numbers from 0 to 10, 12.6 becomes 13 and then 10.
    value = std::isnan(newValue) ? minValue : Clamp(wholeNumbers ? std::round(newValue) : newValue, minValue, maxValue);
    ShowValue();
}

void Slider::SetMinValue(float lowest) {
    minValue = lowest;
    // Fits the current value into the new range: in a range up to 10, a value of 2 becomes 3 under
    // a new minimum of 3, and the listeners hear of it.
    Slider::SetValue(value);
}

void Slider::SetMaxValue(float highest) {
    maxValue = highest;
    Slider::SetValue(value);
}

int Slider::AxisIndex() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::IsReversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::ShowValue() {
    const int axis = AxisIndex();
    // At 0.25 from right to left the end is 0.75, so the fill spans 0.75 to 1 and the handle sits
    // at 0.75.
    const float end = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
    if (fill) {
        Vec2 min(0);
        Vec2 max(1);
        if (const Ref<Image> image = fill->Get<Image>(); image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(NormalizedValue());
        } else {
            (IsReversed() ? min : max)[axis] = end;
        }
        // A fill that the asset did not stretch has its sprite's size, which would come on top of the anchors' span.
        if (fill->AnchorMin() == fill->AnchorMax()) {
            fill->SetSizeDelta(Vec2(0));
        }
        fill->SetAnchors(min, max);
    }
    if (handle) {
        Vec2 min = handle->AnchorMin();
        Vec2 max = handle->AnchorMax();
        min[axis] = end;
        max[axis] = end;
        handle->SetAnchors(min, max);
    }
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

bool Slider::WantsDrag(Vec2 towards) const {
    // A horizontal slider takes a move of (12, 5) and turns down (5, 12).
    return IsInteractable() && std::abs(towards[AxisIndex()]) >= std::abs(towards[1 - AxisIndex()]);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!handle || !IsInteractable()) {
        return;
    }
    const int axis = AxisIndex();
    const Rect track = handle->Parent()->LocalRect();
    const float ratio = InverseLerp(track.min[axis], track.max[axis], event.PositionIn(handle->Parent())[axis]);
    Slider::SetValue(Lerp(minValue, maxValue, IsReversed() ? 1 - ratio : ratio));
}
