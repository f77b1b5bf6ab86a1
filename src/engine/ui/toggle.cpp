/*
 * Holds a flag that a click flips while the control is interactable, and shows it by the
 * checkmark.
 */
#include "engine/ui/toggle.h"

#include "engine/core/fields.h"

REGISTER_TYPE(Toggle);

void Toggle::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("isOn", isOn);
    fields("checkmark", checkmark);
    fields("onChange", onChange);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetIsOnWithoutNotify(isOn);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::SetIsOn(bool value) {
    if (value != isOn) {
        // The flag and the checkmark change first, so that listeners already find the new state.
        SetIsOnWithoutNotify(value);
        onChange();
        onValueChanged(value);
    }
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    if (checkmark) {
        checkmark->SetActive(isOn);
    }
}
