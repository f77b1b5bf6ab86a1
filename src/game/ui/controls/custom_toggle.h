#pragma once

#include "game/ui/controls/custom_button.h"

/// A button that looks on or off; off shows its `disabledSprite`. A tap does not flip it: its owner does.
class CustomToggle : public CustomButton {
public:
    void Describe(Fields& fields) override;

    bool IsOn() const { return isOn; }
    void SetIsOnWithoutNotify(bool value);

protected:
    void OnEnable() override;
    void OnStateChanged(SelectionState state) override {}

private:
    void SwapSprite();

    bool isOn = true;
    /// Optional: it sits on the right while on, and on the left while off.
    Ref<Node> knob;
};

namespace Extensions {

/// The same as `DoScaleCustomButton` for a toggle that is on.
Task DoScaleCustomToggle(Ref<CustomToggle> customToggle);

} // namespace Extensions
