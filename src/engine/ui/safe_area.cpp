/*
 * Refits the node to the safe area on waking and at each screen change.
 */
#include "engine/ui/safe_area.h"

#include "engine/core/fields.h"
#include "engine/render/screen.h"

REGISTER_TYPE(SafeArea);

void SafeArea::Awake() {
    Screen::OnChanged.Subscribe(this, &SafeArea::SetSafeArea);
    SetSafeArea();
}

void SafeArea::SetSafeArea() {
    const Rect area = Screen::SafeArea();
    // Anchors are fractions of the screen: 100 of 1000 becomes 0.1.
    node->SetAnchors(area.min / Screen::Size(), area.max / Screen::Size());
    node->SetOffsets(Vec2(0), Vec2(0));
}
