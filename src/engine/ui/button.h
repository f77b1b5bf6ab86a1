#pragma once

#include "engine/scene/binding.h"
#include "engine/ui/selectable.h"

/// Something to tap. A tap runs what the asset bound to `onTap`, then raises `onClick`.
class Button : public Selectable, public ClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnPointerClick(const PointerEvent& event) override;

    /// Does what a tap does, even if the button is not interactable.
    void Invoke();
    /// Empties `onClick`. What the asset bound stays.
    void RemoveAllListeners() { onClick.Clear(); }

    Signal<> onClick;

private:
    Binding onTap;
};
