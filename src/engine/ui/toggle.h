#pragma once

#include "engine/scene/binding.h"
#include "engine/ui/selectable.h"

/// A switch that a tap flips. Its `checkmark` node is active while it is on.
class Toggle : public Selectable, public ClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnPointerClick(const PointerEvent& event) override;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Signal<bool> onValueChanged;

protected:
    void OnEnable() override;

private:
    bool isOn = false;
    Ref<Node> checkmark;
    Binding onChange;
};
