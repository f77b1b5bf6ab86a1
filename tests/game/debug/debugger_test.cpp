/*
 * Checks against a table of finger positions that a swipe counts as downward when each finger's y
 * falls far enough, and that an empty set of fingers is no swipe.
 */
#include "game/debug/debugger.h"

#include <gtest/gtest.h>

namespace {

struct SwipeCase {
    const char* what;
    std::vector<Vec2> starts;
    std::vector<Vec2> currents;
    bool wins;
};

TEST(DebuggerSwipe, EveryFingerMustMoveDownFarEnough) {
    // A fall of exactly 2 passes, while 3 to 1.01 is 1.99 and fails the whole swipe although the
    // other finger fell by 2.
    const SwipeCase cases[] = {
        {"two fingers down by 2", {{0, 3}, {1, 3}}, {{0, 1}, {1, 1}}, true},
        {"three fingers, all down", {{0, 3}, {1, 3}, {2, 3}}, {{0, 0}, {1, 0.5f}, {2, 1}}, true},
        {"three fingers, one stays", {{0, 3}, {1, 3}, {2, 3}}, {{0, 0}, {1, 0}, {2, 2.5f}}, false},
        {"just short of the threshold", {{0, 3}, {1, 3}}, {{0, 1.01f}, {1, 1}}, false},
        {"up instead of down", {{0, 0}, {1, 0}}, {{0, 3}, {1, 3}}, false},
        {"sideways", {{0, 0}, {1, 0}}, {{5, 0}, {6, 0}}, false},
        {"no fingers", {}, {}, false},
    };
    for (const SwipeCase& swipe : cases) {
        EXPECT_EQ(Debugger::Debugger::IsSwipeDown(swipe.starts, swipe.currents, Debugger::Debugger::SWIPE_THRESHOLD),
                  swipe.wins)
            << swipe.what;
    }
}

} // namespace
