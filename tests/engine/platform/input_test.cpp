/*
 * Queues input events ahead of a frame and checks how they are spread over frames, so that a quick
 * tap or an edit between letters is not lost.
 */
#include "engine/platform/input.h"
#include "support/frames.h"

#include <gmock/gmock.h>

TEST(Input, ATapWithinOneFrameIsSeenOnTwo) {
    Input::QueuePress({10, 10});
    Input::QueueMove({30, 10});
    Input::QueueRelease({40, 10});
    RunFrames();
    EXPECT_EQ(Input::CurrentTouch().value().phase, TouchPhase::Began);
    EXPECT_EQ(Input::Position(), Vec2(10, 10));
    RunFrames();
    EXPECT_EQ(Input::CurrentTouch().value().phase, TouchPhase::Ended);
    // The move and the release are merged into one step, from x = 10 to 40, hence 30.
    EXPECT_EQ(Input::CurrentTouch().value().delta, Vec2(30, 0));
    RunFrames();
    EXPECT_FALSE(Input::CurrentTouch());
}

TEST(Input, TypingKeepsItsOrderWithEditingKeys) {
    Input::QueueText("ab");
    Input::QueueKey(KeyCode::Backspace);
    Input::QueueText("c");
    RunFrames();
    EXPECT_EQ(Input::TypedText(), "ab");
    EXPECT_TRUE(Input::WasPressed(KeyCode::Backspace));
    RunFrames();
    EXPECT_EQ(Input::TypedText(), "c");
    EXPECT_TRUE(Input::Keys().empty());
}
