/*
 * Turns a pointer click into `onTap` and then `onClick`, as long as the button is active, enabled
 * and interactable.
 */
#include "engine/ui/button.h"

#include "engine/assets/shorthand.h"
#include "engine/core/fields.h"

REGISTER_TYPE(Button);
REGISTER_SHORTHAND("onTap", Button, "onTap");

void Button::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("onTap", onTap);
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        Invoke();
    }
}

void Button::Invoke() {
    onTap();
    onClick();
}
