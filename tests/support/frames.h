/*
 * Steps the frame loop by a fixed sixtieth of a second.
 */
#pragma once

#include "engine/core/frame_loop.h"

#include <cmath>

inline constexpr float TEST_FRAME_SECONDS = 1.0f / 60;

inline void RunFrames(int count = 1) {
    for (int frame = 0; frame < count; ++frame) {
        FrameLoop::Step(TEST_FRAME_SECONDS);
    }
}

inline void RunSeconds(float seconds) {
    /* Rounds to whole frames: 0.25 seconds runs 15, 0.005 runs none. */
    RunFrames(static_cast<int>(std::lround(seconds / TEST_FRAME_SECONDS)));
}
