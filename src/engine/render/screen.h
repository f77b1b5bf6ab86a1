#pragma once

#include "engine/core/math.h"
#include "engine/core/signal.h"

/// The surface that the game is laid out on, in pixels, with (0, 0) at the lower left. The window and the pictures
/// scale it to their own size, so only its shape ever changes: it is always 1152 wide, and from 9:16 to 9:20.
namespace Screen {

inline constexpr Vec2 DEFAULT_SIZE{1152, 2048};
inline constexpr float MAX_HEIGHT = 2560;

Vec2 Size();
inline float Width() {
    return Size().x;
}
inline float Height() {
    return Size().y;
}
/// Width over height.
inline float Aspect() {
    return Width() / Height();
}
/// Takes the allowed shape that is nearest to that of a display, for the rest of the run.
void FitTo(Vec2 displaySize);

/// What no notch or rounded corner covers: the whole screen, unless insets are set.
Rect SafeArea();
void SetSafeInsets(float top, float bottom);

/// The size or the safe area changed.
inline Signal<> OnChanged;

} // namespace Screen
