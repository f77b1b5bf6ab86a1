/*
 * Builds a small rig from inline YAML and drives its animator by hand or through frames, checking
 * poses, transitions, waits, events and load errors. Advance moves the animator by an exact time,
 * while RunFrames and RunSeconds let the engine's loop do it. The rig's nodes rest at uneven
 * positions and scales, so that a pose applied as an absolute value would show.
 */
#include "engine/animation/animator.h"
#include "engine/assets/prefab.h"
#include "engine/ui/image.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

#include <gmock/gmock.h>

namespace {

// The states are spliced into a YAML list, so several must be parted by commas. The animator's own
// fade is 0, which makes a state take over at once unless it names a fade itself.
Ref<Animator> Rig(const std::string& states) {
    return BuildNodes(R"(
        children:
          - {name: Arm, at: [10, 20], scale: [-2, 2], size: [40, 40], image: ui/pixel}
          - {name: Flag, active: false}
        components: [{Animator: {fade: 0, states: [)" +
                      states + "]}}]")
        ->Get<Animator>();
}

// Idle stands first and is where the animator starts. Bow names no trigger and answers to its own
// name, but only while Wave plays.
constexpr auto MOODS = R"(
    {name: Idle, loop: true, length: 1},
    {name: Wave, trigger: Hello, next: Idle, tracks: [{node: Arm, x: [[0, 0], [1, 100, Linear]]}]},
    {name: Bow, from: [Wave], fade: 0.5, tracks: [{node: Arm, x: [[0, 0], [2, 0]]}]},
    {name: Run, when: Running, loop: true, length: 1})";

TEST(Animator, PosesNodesRelativeToTheirRestAndHoldsTheEnd) {
    const auto animator = Rig(R"({name: Go, tracks: [{node: Arm, position: [[0, [0, 0]], [1, [100, -40], Linear]],
        scale: [[0, 1], [1, 3]], rotation: 45, color: [[0, "#000"], [1, "#f00"]], alpha: [[0, 1], [1, 0, InQuad]],
        size: [[0, [40, 40]], [1, [80, 0]]], fill: [[0, 0], [1, 1]], sprite: [[0, ui/pixel], [0.6, ui/glow]]},
        {node: Flag, active: [[0, false], [0.6, true]]}]})");
    const auto arm = animator->node->Find("Arm");
    const auto image = arm->Get<Image>();
    animator->Advance(0.5f);
    // Half of (100, -40) is added to the rest at (10, 20), giving (60, 0). The scale multiplies
    // its rest: 2 times (-2, 2) is (-4, 4). The size is taken as it stands, and InQuad has covered
    // a quarter of the alpha's way at half time.
    EXPECT_EQ(arm->AnchoredPosition(), Vec2(60, 0));
    EXPECT_LT(Distance(arm->LocalScale(), {-4, 4}), 0.001f);
    EXPECT_LT(Distance(arm->Size(), {60, 20}), 0.001f);
    EXPECT_EQ(arm->LocalRotation(), 45);
    EXPECT_NEAR(image->GetColor().r, 0.5, 0.001);
    EXPECT_NEAR(image->Alpha(), 0.75, 0.001);
    EXPECT_NEAR(image->FillAmount(), 0.5, 0.001);
    EXPECT_EQ(image->GetSprite().Name(), "ui/pixel");
    EXPECT_FALSE(animator->node->Find("Flag")->IsActiveSelf());

    // Far past the last key the end values hold: 10 + 100 and 20 - 40. The sprite and the flag
    // have switched at 0.6.
    animator->Advance(5);
    EXPECT_EQ(arm->AnchoredPosition(), Vec2(110, -20));
    EXPECT_EQ(image->GetSprite().Name(), "ui/glow");
    EXPECT_TRUE(animator->node->Find("Flag")->IsActiveSelf());
    // Once the state has ended the animator no longer writes the pose, so a position set by hand
    // stays.
    arm->SetAnchoredPosition({0, 0});
    RunFrames();
    EXPECT_EQ(arm->AnchoredPosition(), Vec2(0));
}

TEST(Animator, ATriggerPlaysAStateThatCanBeAwaitedAndThenRests) {
    const auto animator = Rig(MOODS);
    animator->SetTrigger("Hello");
    // The wait begins before any frame has run, yet it is for Wave, which the trigger has just
    // asked for.
    const Task end = animator->WaitForEnd();
    RunSeconds(0.5f);
    EXPECT_EQ(animator->CurrentState(), "Wave");
    EXPECT_NEAR(animator->NormalizedTime(), 0.5, 0.001);
    EXPECT_FALSE(end.IsDone());
    RunSeconds(0.6f);
    EXPECT_TRUE(end.IsDone());
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Idle has no track for the arm, so the arm goes back to its rest at 10.
    EXPECT_EQ(animator->node->Find("Arm")->AnchoredPosition().x, 10);

    // Idle loops and would never end this wait; destroying the animator has to release it.
    const Task orphaned = animator->WaitForEnd();
    DestroyImmediate(animator);
    RunFrames();
    EXPECT_TRUE(orphaned.IsDone());
}

TEST(Animator, ATriggerWaitsForItsSourceStateAndBlendsFromIt) {
    const auto animator = Rig(MOODS);
    // The trigger is not lost while Idle plays. It stays pending until Wave, the source that Bow
    // demands, is reached.
    animator->SetTrigger("Bow");
    RunFrames();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->Play("Wave", 0.8f);
    animator->Advance(0.25f);
    EXPECT_EQ(animator->CurrentState(), "Bow");
    // Wave at 0.8 holds the arm at 10 + 80 = 90 and Bow wants it at 10. Half of the 0.5 s fade has
    // passed, which gives 50.
    EXPECT_NEAR(animator->node->Find("Arm")->AnchoredPosition().x, 50, 0.001);
}

TEST(Animator, ABoolHoldsAStateAndReactivationStartsAfresh) {
    const auto animator = Rig(MOODS);
    for (const bool isRunning : {true, false, true}) {
        animator->SetBool("Running", isRunning);
        // This is longer than Run's length of 1, so the state must loop to be still current.
        RunSeconds(1.5f);
        EXPECT_EQ(animator->CurrentState(), isRunning ? "Run" : "Idle");
    }
    // Running was left true, so coming back to Idle shows that reactivation clears the parameters
    // too.
    animator->node->SetActive(false);
    animator->node->SetActive(true);
    RunFrames();
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST(Animator, EventsComeOncePerLoopOnTheChosenClockAlsoInAClone) {
    const auto original = Rig("{name: Idle, loop: true, length: 1, events: [{at: 0, call: 'Flag:Show'}]}");
    // The flag looked up below is the clone's, so an event still bound to the original's flag
    // would go uncounted.
    const auto animator = Instantiate<Animator>(original);
    const auto flag = animator->node->Find("Flag");
    const auto eventsIn = [&](int frames) {
        int count = 0;
        for (int frame = 0; frame < frames; ++frame) {
            // The flag is hidden before each frame, so finding it shown means that the event came
            // in that very frame.
            flag->SetActive(false);
            RunFrames();
            count += flag->IsActiveSelf();
        }
        return count;
    };
    // The counts fit sixty frames to a second: 2.5 s hold the events at 0, 1 and 2. Later, 2 s at
    // double speed cover four more loops.
    EXPECT_EQ(eventsIn(150), 3);
    Time::SetScale(0);
    EXPECT_EQ(eventsIn(120), 0);
    animator->SetClock(AnimatorClock::Unscaled);
    animator->SetSpeed(2);
    EXPECT_EQ(eventsIn(120), 4);
}

TEST(Animator, AWrongNameFailsTheLoadWithItsPlace) {
    for (const char* states : {"{name: A, tracks: [{node: Leg, x: 1}]}", "{name: A, tracks: [{spin: 1}]}",
                               "{name: A, next: B}", "{name: A, tracks: [{x: [[0, 1, Wobbly]]}]}"}) {
        // The wrong names are in turn a node, a track, a next state and an ease. The message must
        // carry the place in the YAML.
        EXPECT_THAT([&] { Rig(states); }, testing::ThrowsMessage<ValueError>(testing::HasSubstr("inline.yaml:")))
            << states;
    }
}

} // namespace
