#pragma once

#include "game/level_ui/bars/sliding_bar.h"

/// The banner that drops through the screen when a level is lost. It closes by itself.
class OutOfMovesBar : public SlidingBar {
public:
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void Reset();

private:
    Tween Drop(float from, float to);
    Task Leave(bool ignoreCommand);

    CancellationSource showing;
};
