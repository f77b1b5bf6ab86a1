/*
 * Checks coroutines that are moved on by frames. A task runs at once up to its first real wait and
 * goes on even after its component is destroyed, while a routine ends with its owner. An exception
 * goes to whoever awaits the task, or to the log when nobody does.
 */
#include "engine/core/task.h"

#include "engine/scene/scene.h"
#include "support/frames.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Steps = std::vector<std::string>;

struct Curtain : Component {
    Task Uncover(Steps* steps) {
        co_await Delay(100);
        // The component may have been destroyed during the wait; the task has to keep its memory
        // valid for this line.
        steps->push_back(label + (IsAlive() ? " alive" : " gone"));
    }

    Task Fail() {
        co_await NextFrame();
        throw std::runtime_error("torn");
    }

    Routine Flutter(int* count) {
        while (true) {
            // The wait must last until a frame even if the condition already holds, or this loop
            // would never give control back.
            co_await WaitUntil([this] { return node->IsActiveSelf(); });
            ++*count;
        }
    }

    std::string label = "a label that is too long for the string's own buffer";
};

TaskOf<int> Twice(int value, bool waits) {
    if (waits) {
        co_await NextFrame();
    }
    co_return 2 * value;
}

TEST(Task, GoesOnSafelyAfterItsSceneIsUnloaded) {
    Steps steps;
    const auto curtain = Node::Create("Curtain")->Add<Curtain>();
    // Copied now, because the component is gone by the time the steps are compared.
    const std::string label = curtain->label;
    // A weak pointer does not keep the component alive, so it shows whether the finished task has
    // let go of the memory.
    const std::weak_ptr<Object> memory = curtain->weak_from_this();
    curtain->Uncover(&steps);

    Scene::Unload();
    RunSeconds(0.2f);

    EXPECT_THAT(steps, ElementsAre(label + " gone"));
    EXPECT_TRUE(memory.expired());
}

TEST(Task, RunsToItsFirstRealWait) {
    int sum = 0;
    const Task task = Spawn([&]() -> Task {
        sum += co_await Twice(1, false);
        sum += co_await Twice(10, true);
    });
    // The first call never waits, so its 2 is there before any frame; the second adds 20 a frame
    // later.
    EXPECT_EQ(sum, 2);
    RunFrames();
    EXPECT_EQ(sum, 22);
    EXPECT_TRUE(task.IsDone());
}

TEST(Task, AFailureEndsOnlyItsTaskAndIsLoggedWithItsOwner) {
    Steps steps;
    const auto curtain = Node::Create("Stage")->Add<Curtain>();
    // Nobody awaits this one, so it is logged with its owner. The one awaited below is caught
    // there and leaves no entry.
    curtain->Fail();
    curtain->Uncover(&steps);
    Spawn([&]() -> Task {
        try {
            co_await curtain->Fail();
        } catch (const std::runtime_error&) {
            steps.push_back("caught");
        }
    });
    RunSeconds(0.2f);

    EXPECT_THAT(steps, ElementsAre("caught", HasSubstr("alive")));
    EXPECT_THAT(Log::TakeExceptions(), ElementsAre(HasSubstr("Curtain on Stage: torn")));
}

TEST(Task, CancellationIsSilentAndReachesLinkedTokens) {
    CancellationSource outer;
    const auto inner = CancellationSource::LinkedTo({outer.Token()});
    const auto outcome = WasCancelled(Delay(1000, inner.Token()));
    const Task unwatched = WaitUntil([] { return false; }, outer.Token());
    outer.Cancel();
    RunFrames();
    EXPECT_TRUE(outcome.Result());
    EXPECT_TRUE(unwatched.IsDone());
}

TEST(Task, TimeScaleZeroStopsOnlyScaledDelays) {
    Time::SetScale(0);
    // The result is the index of the delay that finished first: the unscaled one, at 1.
    const auto first = WhenAny({Delay(50), UnscaledDelay(100)});
    const auto both = WhenAll({Delay(50), UnscaledDelay(100)});
    // The limit runs on unscaled time, so it expires while the scaled delay stands still, and the
    // result is false.
    const auto inTime = WithTimeout(Delay(50), 200);
    RunSeconds(0.5f);
    EXPECT_EQ(first.Result(), 1);
    EXPECT_FALSE(inTime.Result());
    EXPECT_FALSE(both.IsDone());

    Time::SetScale(1);
    // These frames have to cover the whole 50 ms, since none of it passed at scale zero.
    RunFrames(3);
    EXPECT_TRUE(both.IsDone());
}

TEST(Task, TheEndOfARunFreesTasksThatStillWait) {
    // The tasks hold copies of this pointer, so it expires only when their captured state has been
    // freed.
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> watch = held;
    Spawn([held]() -> Task { co_await TaskCompletion().GetTask(); });
    Spawn([held]() -> Task { co_await WhenAny({Delay(5000), WaitUntil([held] { return false; })}); });
    held.reset();

    FrameLoop::EndRun();
    EXPECT_TRUE(watch.expired());
    // Goes past the 5000 ms delay, to show that nothing tries to resume a freed task.
    RunSeconds(6);
}

TEST(Routine, EndsWithItsOwnerAndDoesNotComeBack) {
    int count = 0;
    const auto curtain = Node::Create("Curtain")->Add<Curtain>();
    const Routine routine = curtain->Flutter(&count);
    RunFrames(2);
    curtain->node->SetActive(false);
    // Waking the node again does not restart the routine, so the count stays at 2.
    curtain->node->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(routine.IsRunning());

    curtain->Flutter(&count);
    DestroyImmediate(curtain);
    RunFrames(2);
    EXPECT_EQ(count, 2);
}

} // namespace
