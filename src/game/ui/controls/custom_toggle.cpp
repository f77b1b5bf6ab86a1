/*
 * Shows a toggle's on and off looks with the label restyling of CustomButton. The look follows
 * isOn instead of the interactable state, as state changes are ignored here. Enabling refreshes
 * only the sprite and knob; a changed value restyles the labels too.
 */
#include "game/ui/controls/custom_toggle.h"

#include "engine/ui/image.h"
#include "game/foundation/extensions/rects.h"

REGISTER_TYPE(CustomToggle);

void CustomToggle::Describe(Fields& fields) {
    CustomButton::Describe(fields);
    fields("isOn", isOn);
    fields("knob", knob);
}

void CustomToggle::OnEnable() {
    CustomButton::OnEnable();
    SwapSprite();
}

void CustomToggle::SetIsOnWithoutNotify(bool value) {
    if (std::exchange(isOn, value) == value) {
        return;
    }
    SwapSprite();
    if (changeTextColor) {
        SetTextColor(isOn);
    }
    if (changeOutlineColor) {
        SetOutlineColor(isOn);
    }
    SetVertexGradientState(isOn);
}

void CustomToggle::SwapSprite() {
    if (const Ref<Image> image = TargetImage()) {
        image->SetOverrideSprite(isOn ? Sprite() : disabledSprite);
    }
    if (knob) {
        // Only the sign changes: a knob at 12 goes to -12 when off. Its anchor therefore has to be
        // the middle of the track.
        Extensions::SetAnchoredPositionX(knob, std::copysign(knob->AnchoredPosition().x, isOn ? 1.0f : -1.0f));
    }
}

namespace Extensions {

Task DoScaleCustomToggle(Ref<CustomToggle> customToggle) {
    if (customToggle && customToggle->IsOn()) {
        co_await DoScaleCustomButton(customToggle);
    }
}

} // namespace Extensions
