/*
 * Moves a bar between y 0 and a hidden y, ending any running slide first.
 */
#include "game/level_ui/bars/sliding_bar.h"

Tween SlidingBar::Slide(bool display, float hiddenY) {
    Park(display ? hiddenY : 0);
    return Tween::LocalMoveY(Root(), display ? 0 : hiddenY, SLIDE_SECONDS).Unscaled();
}

void SlidingBar::Park(float y) {
    Tween::KillTarget(Root());
    Root()->SetLocalPosition({0, y});
}
