/*
 * Checks which handlers a raise calls when handlers are added, removed, destroyed or failing while
 * it runs. A raise works through the handlers that were there at its start, skips those whose
 * owner is dead, and logs what a handler throws.
 */
#include "engine/core/signal.h"

#include "engine/core/frame_loop.h"

#include <gmock/gmock.h>

namespace {

struct Counter : Object {
    void Add(int amount) { total += amount; }
    int total = 0;
};

TEST(Signal, ARaiseWalksASnapshotAndSkipsDeadOwners) {
    Signal<> signal;
    std::string calls;
    auto doomed = std::make_unique<Object>();
    // Declared ahead of the first handler, which refers to it but runs only after it has been
    // filled in.
    Subscription second{};
    Subscription first = signal.Subscribe([&] {
        calls += 'a';
        signal.Unsubscribe(first);
        signal.Unsubscribe(second);
        signal.Subscribe([&] { calls += 'd'; });
        doomed.reset();
    });
    second = signal.Subscribe([&] { calls += 'b'; });
    signal.Subscribe(doomed.get(), [&] { calls += 'c'; });

    signal();
    signal();
    // The first raise calls a and b, although a has just removed b; c's owner is dead and d came
    // too late. The second raise finds only d.
    EXPECT_EQ(calls, "abd");
}

TEST(Signal, AMethodAddedTwiceMustBeRemovedTwice) {
    Signal<int> signal;
    Counter counter;
    signal.Subscribe(&counter, &Counter::Add);
    signal.Subscribe(&counter, &Counter::Add);
    signal(1);
    signal.Unsubscribe(&counter, &Counter::Add);
    signal(10);
    // 1 + 1 from both entries, then 10 from the one left.
    EXPECT_EQ(counter.total, 12);
}

TEST(Signal, SurvivesAHandlerThatThrowsOrDestroysIt) {
    auto signal = std::make_unique<Signal<>>();
    bool reachedLast = false;
    signal->Subscribe([] { throw std::runtime_error("broken"); });
    // The signal is destroyed in the middle of its own raise, yet the next handler must still be
    // called.
    signal->Subscribe([&] { signal.reset(); });
    signal->Subscribe([&] { reachedLast = true; });
    (*signal)();
    EXPECT_TRUE(reachedLast);
    EXPECT_EQ(Log::TakeExceptions().size(), 1u);
}

TEST(Signal, HandlersWithoutAnOwnerEndWithTheRun) {
    Signal<> signal;
    signal.Subscribe([] {});
    FrameLoop::EndRun();
    EXPECT_FALSE(signal.HasListeners());
}

} // namespace
