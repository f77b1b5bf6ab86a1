/*
 * Runs one task through three endings, a normal return, an exception and a cancelled wait, and
 * records each input signal in a string that must read off and then on.
 */
#include "game/foundation/scoped_input_off.h"

#include "engine/core/task.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

// A task that switches input off ends with it on, however it ends.
TEST(ScopedInputOff, InputComesBackOnEveryExit) {
    auto states = std::make_shared<std::string>();
    CommonSignals::SetInputState.Subscribe([states](bool isOn) { *states += isOn ? "on " : "off "; });
    // The guard lives in the coroutine's frame, so it is destroyed whether the body returns,
    // throws or is cancelled while waiting.
    const auto holding = [](CancellationToken token, bool throws) -> Task {
        const ScopedInputOff inputOff;
        co_await Delay(1000, token);
        if (throws) {
            throw std::runtime_error("broken");
        }
    };
    for (const auto& [name, throws, cancels] :
         {std::tuple{"finished", false, false}, {"failed", true, false}, {"cancelled", false, true}}) {
        // The one subscriber appends through all three passes.
        states->clear();
        CancellationSource source;
        const Task task = Spawn([&] { return holding(source.Token(), throws); });
        RunFrames();
        EXPECT_EQ(*states, "off ") << name;
        if (cancels) {
            source.Cancel();
        }
        // Long enough for the delay of 1000 to run out.
        RunSeconds(2);
        EXPECT_TRUE(task.IsDone()) << name;
        EXPECT_EQ(*states, "off on ") << name;
    }
    Log::TakeExceptions();
}

} // namespace
