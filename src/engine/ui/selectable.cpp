/*
 * Works out whether a control is normal, pressed or disabled from its own switch, the canvas
 * groups above it and the finger, and swaps the override sprite of its image to match. Pointer
 * events, enabling and the switch lead to RefreshState, which calls OnStateChanged if the state
 * differs from shownState.
 */
#include "engine/ui/selectable.h"

#include "engine/core/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

void Selectable::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("interactable", interactable);
    fields("targetImage", targetImage);
    fields("pressedSprite", pressedSprite);
    fields("disabledSprite", disabledSprite);
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(*node);
}

SelectionState Selectable::State() const {
    // Disabled wins over pressed. The press is still recorded meanwhile, so a control switched on
    // under a held finger shows as pressed.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    return isPressed ? SelectionState::Pressed : SelectionState::Normal;
}

Ref<Image> Selectable::TargetImage() const {
    return targetImage ? targetImage : node->Get<Image>();
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    isPressed = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    isPressed = false;
    RefreshState();
}

void Selectable::OnEnable() {
    RefreshState();
}

void Selectable::OnDisable() {
    isPressed = false;
    // With no shown state left, the next enable runs OnStateChanged whatever the state is then.
    shownState.reset();
}

void Selectable::RefreshState() {
    if (IsActiveAndEnabled() && shownState != State()) {
        shownState = State();
        OnStateChanged(*shownState);
    }
}

void Selectable::OnStateChanged(SelectionState state) {
    const Ref<Image> image = TargetImage();
    if (!image) {
        return;
    }
    switch (state) {
    case SelectionState::Normal:
        return image->SetOverrideSprite({});
    case SelectionState::Pressed:
        return image->SetOverrideSprite(pressedSprite);
    case SelectionState::Disabled:
        return image->SetOverrideSprite(disabledSprite);
    }
}
