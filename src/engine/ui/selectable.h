#pragma once

#include "engine/core/named_enum.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

class Image;

NAMED_ENUM(SelectionState, Normal, Pressed, Disabled);

/// What buttons, toggles, sliders and input fields share: being usable or not, and a sprite for each state.
class Selectable : public Component, public PressHandler {
public:
    void Describe(Fields& fields) override;

    /// The control's own switch.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// The switch is on, and no canvas group above forbids it.
    bool IsInteractable() const;
    SelectionState State() const;
    /// The image that shows the state: the one on this node, unless the asset names another.
    Ref<Image> TargetImage() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    /// Runs `OnStateChanged` if the state is no longer the one shown.
    void RefreshState();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAncestryChanged() override { RefreshState(); }
    /// Also when the control is enabled. Shows the state's sprite, if it has one.
    virtual void OnStateChanged(SelectionState state);

    Sprite pressedSprite;
    Sprite disabledSprite;

private:
    Ref<Image> targetImage;
    bool interactable = true;
    bool isPressed = false;
    std::optional<SelectionState> shownState;
};
