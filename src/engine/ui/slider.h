#pragma once

#include "engine/scene/binding.h"
#include "engine/ui/selectable.h"

/// A value in a range, shown by a `fill` that stretches over its parent and by a `handle`; both are optional. A fill
/// with a filled image gets its amount set instead. Without a handle it is a progress bar, which ignores touches.
class Slider : public Selectable, public DragHandler {
public:
    NAMED_MEMBER_ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

    void Describe(Fields& fields) override;

    float Value() const { return value; }
    /// Clamps the value, and tells the listeners if it changed. Dragging does not go through an override.
    virtual void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    void SetNormalizedValue(float ratio) { SetValue(Lerp(minValue, maxValue, ratio)); }
    float MinValue() const { return minValue; }
    void SetMinValue(float lowest);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float highest);
    Ref<Node> FillRect() const { return fill; }
    Ref<Node> HandleRect() const { return handle; }

    void OnPointerDown(const PointerEvent& event) override;
    bool WantsDrag(Vec2 towards) const override;
    void OnDrag(const PointerEvent& event) override;
    bool HearsPointer() const override { return static_cast<bool>(handle); }

    Signal<float> onValueChanged;

protected:
    void OnEnable() override;

private:
    int AxisIndex() const;
    bool IsReversed() const;
    void ShowValue();

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<Node> fill;
    Ref<Node> handle;
    Binding onChange;
};
