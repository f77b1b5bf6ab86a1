/*
 * Runs tweens on one node through simulated time and compares its position and the order of
 * callbacks with worked values. Callbacks write words into a shared story string, which shows what
 * ran, how often and in what order. Tweens are played by the engine once made, so tests drop the
 * handle where they do not need it, and kill what could run on into the next case.
 */
#include "engine/animation/tween.h"

#include "engine/render/sprite_renderer.h"
#include "support/frames.h"

#include <gmock/gmock.h>

namespace {

class TweenTest : public testing::Test {
protected:
    // The action writes into this fixture's story, so it must not run after the test has ended.
    Action Note(std::string word) {
        return [this, word] { story += word + " "; };
    }
    // Linear easing keeps the expected positions simple, since the tweens' default ease is not
    // linear.
    Tween Slide(float to, float seconds) { return Tween::MoveX(node, to, seconds).SetEase(Ease::Linear); }
    float X() const { return node->Position().x; }

    Ref<Node> node = Node::Create("Target");
    std::string story;
};

constexpr float CLOSE = 1e-3f;

} // namespace

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactly) {
    const Tween tween = Tween::MoveX(node, 10, 1).SetDelay(0.5f);
    tween.OnStart(Note("start")).OnComplete(Note("complete")).OnKill(Note("kill"));
    RunSeconds(0.25f);
    // The node moves while the delay is still running, so the tween has to start from 2 and not
    // from 0.
    node->SetPosition({2, 7});
    RunSeconds(0.75f);
    // Half a second after the delay the node has gone three quarters of the way from 2 to 10, as
    // OutQuad does at half time.
    EXPECT_NEAR(X(), 8, CLOSE);
    RunSeconds(0.5f);
    // The end is compared exactly, and the y set by hand is left alone.
    EXPECT_EQ(node->Position(), Vec2(10, 7));
    EXPECT_EQ(story, "start complete kill ");
    // Completion has killed the tween, and a restart does not revive it.
    EXPECT_FALSE(tween.Restart().IsActive());
}

TEST_F(TweenTest, FormsAndLoops) {
    // Each row gives a time to run and the x expected then, starting from x 1. The speed case
    // covers 2 units a second, so 1.5 s lead to 4. After 1.25 loops of 1 to 5, a restart stands at
    // 2 and a yoyo, on its way back, at 4. Incremental loops add up: 2.5 times 4 from 1 is 11. The
    // curve's own span of 2 is fitted to the tween's second, so half time reads its peak of 2 and
    // gives 1 + 2 * 4 = 9.
    const std::tuple<const char*, std::function<Tween()>, float, float> cases[] = {
        {"relative", [&] { return Slide(4, 1).SetRelative(); }, 2, 5},
        {"from", [&] { return Slide(5, 1).From(); }, 0.25f, 4},
        {"from a value", [&] { return Slide(0, 1).From(8); }, 0.25f, 6},
        {"speed", [&] { return Slide(9, 2).SetSpeedBased(); }, 1.5f, 4},
        {"time scale", [&] { return Slide(5, 1).SetTimeScale(2); }, 0.25f, 3},
        {"restart", [&] { return Slide(5, 1).SetLoops(2); }, 1.25f, 2},
        {"yoyo", [&] { return Slide(5, 1).SetLoops(2, LoopType::Yoyo); }, 1.25f, 4},
        {"yoyo's end", [&] { return Slide(5, 1).SetLoops(2, LoopType::Yoyo); }, 3, 1},
        {"incremental", [&] { return Slide(5, 1).SetLoops(Tween::ENDLESS, LoopType::Incremental); }, 2.5f, 11},
        {"curve", [&] { return Slide(5, 1).SetEase(Curve{{0, 0}, {1, 2}, {2, 1}}); }, 0.5f, 9},
        {"no time", [&] { return Slide(5, 0); }, 0.02f, 5},
        {"paused", [&] { return Slide(5, 1).Pause(); }, 1, 1},
        {"path", [&] { return Tween::Path(node, {{1, 3}, {6, 3}}, 1).SetEase(Ease::Linear); }, 0.5f, 2},
        {"curved path", [&] { return Tween::Path(node, {{3, 3}, {5, 0}}, 1, PathType::CatmullRom); }, 1, 5},
        {"empty path", [&] { return Tween::Path(node, {}, 1, PathType::CatmullRom); }, 1, 1},
        {"jump", [&] { return Tween::Jump(node, {5, 0}, 2, 1, 1); }, 0.5f, 3},
        {"punch's peak", [&] { return Tween::PunchPosition(node, {3, 0}, 0.3f, 1); }, 0.1f, 4},
        {"punch's end", [&] { return Tween::PunchPosition(node, {3, 0}, 1); }, 1, 1},
        {"shake's end", [&] { return Tween::ShakePosition(node, {3, 3}, 1); }, 1, 1}};
    // A path is walked by length: from (1, 0) it goes 3 up and 5 across, so half of the 8 units
    // ends at x 2. An empty path leaves the node where it was, and punches and shakes return to
    // the start.
    for (const auto& [name, make, seconds, expected] : cases) {
        node->SetPosition({1, 0});
        const Tween tween = make();
        RunSeconds(seconds);
        EXPECT_NEAR(X(), expected, CLOSE) << name;
        // Paused and endless tweens would otherwise live on and move the node in the next case.
        tween.Kill();
    }
}

TEST_F(TweenTest, TurnsTheShortWayUnlessToldOtherwise) {
    // From 0 the short way to 340 is 20 degrees backwards, so its middle is -10; the long way
    // passes 170.
    for (const auto& [mode, halfway] : {std::pair(RotateMode::Shortest, -10.0f), {RotateMode::Beyond360, 170}}) {
        node->SetRotation(0);
        Tween::Rotate(node, 340, 1, mode).SetEase(Ease::Linear);
        RunSeconds(0.5f);
        // The difference of angles is compared, so 350 and -10 count as the same.
        EXPECT_NEAR(DeltaAngle(node->Rotation(), halfway), 0, 0.01f);
        Tween::KillTarget(node);
    }
}

TEST_F(TweenTest, OnlyUnscaledTweensPlayAtTimeScaleZero) {
    Time::SetScale(0);
    Tween::DelayedCall(node, 0.1f, Note("scaled"));
    Tween::DelayedCall(node, 0.1f, Note("unscaled")).Unscaled();
    RunSeconds(1);
    EXPECT_EQ(story, "unscaled ");
}

TEST_F(TweenTest, EveryKindOfKillResumesTheWaiter) {
    // The last column is what the callbacks leave in the story. Death calls none of them, and it
    // comes last because it destroys the node that the other cases move.
    const std::tuple<const char*, std::function<void(Tween)>, const char*> cases[] = {
        {"handle", [](Tween tween) { tween.Kill(); }, "kill "},
        {"completing", [](Tween tween) { tween.Kill(true); }, "complete kill "},
        {"target", [&](Tween) { Tween::KillTarget(node); }, "kill "},
        {"id", [](Tween) { Tween::KillId("slide", true); }, "complete kill "},
        {"all", [](Tween) { Tween::KillAll(); }, "kill "},
        {"all but others", [](Tween) { Tween::KillAllExcept({"0"}); }, "kill "},
        {"death", [&](Tween) { DestroyImmediate(node); }, ""}};
    for (const auto& [name, kill, expected] : cases) {
        SCOPED_TRACE(name);
        story.clear();
        const Tween tween = Slide(1, 5).SetId("slide").OnComplete(Note("complete")).OnKill(Note("kill"));
        const Task waiter = Spawn([tween]() -> Task { co_await tween; });
        // The tween's own id is on the list, so this must spare it, and the waiter is still
        // waiting afterwards.
        Tween::KillAllExcept({"slide"});
        RunFrames();
        EXPECT_FALSE(waiter.IsDone());
        kill(tween);
        RunFrames();
        EXPECT_TRUE(waiter.IsDone());
        EXPECT_EQ(story, expected);
    }
    // The node is gone by now. A tween made for it is over at once, so that waiting on it cannot
    // hang.
    EXPECT_TRUE(Slide(1, 1).From(3).Await().IsDone());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ACancelledWaitEndsItsTween) {
    // The slide covers 4 units in 4 s, so a kill after one second leaves the node at 1. The second
    // round starts from there, and completing jumps to 4.
    for (const auto& [onCancel, expected] : {std::pair(OnCancel::Kill, 1.0f), {OnCancel::Complete, 4}}) {
        CancellationSource source;
        const TaskOf<bool> wasCancelled = WasCancelled(Slide(4, 4).Await(source.Token(), onCancel));
        RunSeconds(1);
        source.Cancel();
        // This further second shows that the tween has really stopped and does not just release
        // its waiter.
        RunSeconds(1);
        ASSERT_TRUE(wasCancelled.IsDone());
        EXPECT_TRUE(wasCancelled.Result());
        EXPECT_NEAR(X(), expected, CLOSE);
    }
}

TEST_F(TweenTest, ANodeAndItsComponentsAreSeparateTargets) {
    const Ref<SpriteRenderer> sprite = node->Add<SpriteRenderer>();
    // Scaling through the sprite targets its node, so killing the node's tweens ends it and the
    // scale stays 1. The fade belongs to the sprite itself and runs on.
    Tween::Scale(sprite, 2, 1);
    Tween::Fade(sprite, 0, 1);
    Tween::KillTarget(node);
    EXPECT_FALSE(Tween::IsTweening(node));
    EXPECT_TRUE(Tween::IsTweening(sprite));
    RunSeconds(1);
    EXPECT_EQ(sprite->Alpha(), 0);
    EXPECT_EQ(node->LocalScale(), Vec2(1));
}

TEST_F(TweenTest, AnOwnedCallbackIsSkippedOnceItsOwnerIsGone) {
    for (const bool ownerLives : {true, false}) {
        const Ref<Node> owner = Node::Create("Owner");
        Slide(3, 1).OnComplete(owner.Get(), Note("complete"));
        if (!ownerLives) {
            // The owner is not the tween's target, so the slide still arrives at 3 and just the
            // callback is dropped.
            Destroy(owner);
        }
        RunSeconds(1.5f);
        EXPECT_EQ(story, ownerLives ? "complete " : "") << ownerLives;
        story.clear();
        EXPECT_EQ(X(), 3);
        // Back at zero, the second round has a way to go again.
        node->SetPosition({});
    }
}

TEST_F(TweenTest, CallbacksMayKillMakeAndThrow) {
    // The update kills the tween that is calling it and starts another in the same breath. The
    // replacement's start callback throws, which must be logged once and must not stop the tween
    // from finishing.
    Slide(9, 1).OnComplete(Note("never")).OnUpdate([&] {
        Tween::KillAll();
        Slide(-1, 0.1f).OnStart([] { throw std::runtime_error("broken"); }).OnComplete(Note("second"));
    });
    RunSeconds(2);
    EXPECT_EQ(story, "second ");
    EXPECT_EQ(X(), -1);
    EXPECT_THAT(Log::TakeExceptions(), testing::SizeIs(1));
}

TEST_F(TweenTest, ASequenceChainsItsStepsInEveryLoop) {
    // One round lasts 3 s: a slide from 0 to 1, with the move along y joined to its start, a pause
    // until 2, then the second slide. Two loops make the duration of 6.
    const Tween sequence = Tween::Sequence().AppendCallback(Note("begin")).Append(Slide(2, 1));
    sequence.Join(Tween::MoveY(node, 3, 0.5f)).AppendInterval(1).Append(Slide(6, 1).OnComplete(Note("there")));
    sequence.InsertCallback(1.5f, Note("waiting")).SetLoops(2).OnComplete(Note("done"));
    EXPECT_EQ(sequence.Duration(), 6);
    // The samples fall in the middle of each second: halfway to 2, resting at 2, halfway from 2 to
    // 6. The second loop repeats them because the steps start again from their first positions.
    for (const float expected : {1, 2, 4, 1, 2, 4}) {
        RunSeconds(0.5f);
        EXPECT_NEAR(X(), expected, CLOSE);
        RunSeconds(0.5f);
    }
    EXPECT_EQ(story, "begin waiting there begin waiting there done ");
    EXPECT_EQ(node->Position(), Vec2(6, 3));
}

TEST_F(TweenTest, AYoyoSequenceComesBackAndDiesWithItsTarget) {
    const Tween sequence = Tween::Sequence().Append(Slide(2, 1)).Append(Slide(6, 1));
    sequence.SetLoops(Tween::ENDLESS, LoopType::Yoyo).OnKill(Note("kill"));
    // After 2 s the steps run backwards, so the middles come as 4 and 1, and then forwards again.
    for (const float expected : {1, 4, 4, 1, 1, 4}) {
        RunSeconds(0.5f);
        EXPECT_NEAR(X(), expected, CLOSE);
        RunSeconds(0.5f);
    }
    // The sequence was given no target of its own; it ends with the node its steps move, without
    // calling OnKill.
    DestroyImmediate(node);
    RunFrames();
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(story, "");
}
