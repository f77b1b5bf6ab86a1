#pragma once

#include "game/level_ui/styles/stylized_panel.h"

/// A bar at an edge of the screen. Its `panel` rests at the origin of its parent, and slides out along y.
class SlidingBar : public StylizedPanel {
protected:
    static constexpr float SLIDE_SECONDS = 0.15f;
    static constexpr float ABOVE_SCREEN = 450;
    static constexpr float BELOW_SCREEN = -310;

    Tween Slide(bool display, float hiddenY);
    void Park(float y);
};
