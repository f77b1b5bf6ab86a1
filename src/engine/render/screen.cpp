/*
 * Keeps the layout surface's height and safe insets for the run, and raises `OnChanged` when a
 * fitted height differs or insets are set.
 */
#include "engine/render/screen.h"

#include "engine/core/per_run.h"

namespace {

struct ScreenState {
    Vec2 size = Screen::DEFAULT_SIZE;
    float topInset = 0;
    float bottomInset = 0;
};

PerRun<ScreenState> screen;

} // namespace

Vec2 Screen::Size() {
    return screen->size;
}

void Screen::FitTo(Vec2 displaySize) {
    // A 1170 by 2532 display gives 2493; a 768 by 1024 one gives 1536, which is raised to 2048.
    const float shapedHeight = std::round(DEFAULT_SIZE.x * displaySize.y / std::max(displaySize.x, 1.0f));
    const float height = Clamp(shapedHeight, DEFAULT_SIZE.y, MAX_HEIGHT);
    if (std::exchange(screen->size.y, height) != height) {
        OnChanged();
    }
}

Rect Screen::SafeArea() {
    return {{0, screen->bottomInset}, {Width(), Height() - screen->topInset}};
}

void Screen::SetSafeInsets(float top, float bottom) {
    screen->topInset = top;
    screen->bottomInset = bottom;
    OnChanged();
}
