#pragma once

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

/// Reports the presses and taps on a node that is not a button, such as a tap-anywhere overlay.
class EventTrigger : public Component, public PressHandler, public ClickHandler {
public:
    void Describe(Fields& fields) override;
    /// Empties the signals. What the asset bound to `onTap` stays.
    void RemoveAllListeners();

    void OnPointerDown(const PointerEvent& event) override { onPointerDown(event); }
    void OnPointerUp(const PointerEvent& event) override { onPointerUp(event); }
    void OnPointerClick(const PointerEvent& event) override;

    Signal<const PointerEvent&> onPointerDown;
    Signal<const PointerEvent&> onPointerUp;
    Signal<> onClick;

private:
    Binding onTap;
};
