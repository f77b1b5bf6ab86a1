#pragma once

#include "game/foundation/signals.h"

/// Keeps touch input off while it lives, and switches it on again however its scope ends: by a return, an exception,
/// or the end of a task that was cancelled or whose owner died.
class ScopedInputOff {
public:
    ScopedInputOff() { CommonSignals::SetInputState(false); }
    ScopedInputOff(const ScopedInputOff&) = delete;
    ScopedInputOff& operator=(const ScopedInputOff&) = delete;
    ~ScopedInputOff() { CommonSignals::SetInputState(true); }
};
