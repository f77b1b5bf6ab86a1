/*
 * Drives the game's buttons, panels, tooltips, dialog and list with simulated touches and checks
 * what shows, what clicks and what sounds. All tests but the last start from a fixture scene and
 * reach its nodes by name through a few static helpers. Touches are queued, so frames must pass,
 * by a step or a wait, before a check can see their effect. The last test launches the game itself
 * and goes through its settings. Many waits are tuned to fall inside or just after an animation,
 * so a change of animation timing can fail a check whose logic still holds.
 */
#include "engine/audio/audio_listener.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/layout/scroll_rect_occlusion.h"
#include "game/ui/messages/alignable_message_panel.h"
#include "game/ui/messages/dialog_box.h"
#include "game/ui/panels/connection_mask.h"
#include "game/ui/panels/panel.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "game/ui/widgets/overlay_animation_canvas_controller.h"
#include "support/journey.h"

namespace {

class Toolkit : public Journey {
protected:
    void SetUp() override { StartFixture("Toolkit"); }

    // The handlers passed in mostly capture the test's locals by reference, so they are valid only
    // until the test body ends.
    static void OnClick(const std::string& name, Action action) {
        Scene::Find(name)->Get<CustomButton>()->onClick.Subscribe(std::move(action));
    }
    // The result of the lookup is used without a check, so the name must belong to a node in the
    // fixture that carries a Panel.
    static void Queue(const std::string& name, bool interrupt) {
        const auto command = Commands::PanelCommand::Create(Scene::Find(name)->Get<Panel>());
        CommandManager::PushCommandInMainFlow(command, interrupt, false);
    }
    static Vec2 PointOf(const std::string& name) { return Camera::WorldToScreen(Scene::Find(name)->Position()); }
    static float ScaleOf(const std::string& name) { return Scene::Find(name)->LocalScale().x; }

    // Leaves the finger down, so each call needs a Lift after it. The 0.2 seconds give the button
    // time to reach its squeezed size.
    void Hold(const std::string& name) {
        Input::QueuePress(PointOf(name));
        WaitSeconds(0.2f);
    }
    void Lift() {
        // Releases at the pointer's own position rather than at a node's, so it also works when
        // the pressed node has been destroyed in the meantime.
        Input::QueueRelease(Input::Position());
        Step();
    }
};

TEST_F(Toolkit, AButtonSqueezesSoundsAndOpensQueuedPanelsInTurn) {
    int clicks = 0;
    OnClick("Open", [&] {
        ++clicks;
        Queue("First", true);
        Queue("Second", false);
    });

    Hold("Open");
    // Full squeeze and still no click: the press alone only scales the button, and the handler
    // runs after the release.
    EXPECT_NEAR(ScaleOf("Open"), 0.925f, 1e-4f);
    EXPECT_EQ(clicks, 0);
    Lift();
    EXPECT_TRUE(IsVisible("First"));
    // One step after the release the panel is already visible but still growing. It reaches full
    // scale within the next 0.3 seconds.
    EXPECT_LT(ScaleOf("First"), 1);
    WaitSeconds(0.3f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(AudioListener::TimesPlayed("ButtonClick"), 1);
    EXPECT_FLOAT_EQ(ScaleOf("Open"), 1);
    EXPECT_FLOAT_EQ(ScaleOf("First"), 1);
    EXPECT_FALSE(IsVisible("Second"));

    Tap("First/Close");
    EXPECT_FALSE(IsVisible("First"));
    // This tap has a target only if closing the first panel let the second one out of the queue.
    Tap("Second/Close");
    EXPECT_FALSE(CommandManager::IsThereAnyCommandInFlow());
}

TEST_F(Toolkit, APanelQueuedTwiceWaitsOnceInTheMainFlowAndTwiceInTheSubFlow) {
    const Ref<Panel> panel = Scene::Find("Second")->Get<Panel>();
    Queue("First", true);
    // Both flows get the same panel twice while First runs. The main flow keeps one entry for it,
    // so its count is First plus one, 2. The sub flow drops no duplicates, so its count is also 2,
    // but for the two equal entries.
    for (int times = 0; times < 2; ++times) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), false, false);
        CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(panel), false, false);
    }
    EXPECT_EQ(CommandManager::WaitingMainCommandCount(), 2) << "the running panel and the later of the two";
    EXPECT_EQ(CommandManager::WaitingSubCommandCount(), 2);
}

TEST_F(Toolkit, AHeldButtonThatGoesAwayLocksNoOther) {
    // Deactivation comes before destruction because only the first can be undone: the next round
    // switches the button on again before it holds it.
    const std::function<void()> interruptions[] = {
        [] { Scene::Find("Open")->SetActive(false); },
        [] { DestroyImmediate(Scene::Find("Open")); },
    };
    int clicks = 0;
    OnClick("Other", [&] { ++clicks; });
    for (const auto& interrupt : interruptions) {
        Scene::Find("Open")->SetActive(true);
        Hold("Open");
        interrupt();
        // The finger comes up with no button left under it. If the vanished button still counted
        // as held, the tap on the other one would be ignored and the total would stay below 2, one
        // click for each round.
        Lift();
        Tap("Other");
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(Toolkit, ASecondFingerOnTheScreenMakesEveryButtonDeaf) {
    int clicks = 0;
    OnClick("Other", [&] { ++clicks; });
    // Far enough from both buttons' touches to act as a separate finger, with index 1 beside the
    // main pointer.
    const Vec2 elsewhere = PointOf("Open") + Vec2(0, 300);

    // A finger that is already down keeps the tap from pressing.
    Input::QueueFingerPress(1, elsewhere);
    Step();
    Tap("Other");
    Input::QueueFingerRelease(1);
    Step();
    EXPECT_EQ(clicks, 0);

    // One that comes down while the button is held keeps the release from clicking.
    Hold("Other");
    Input::QueueFingerPress(1, elsewhere);
    Step();
    Lift();
    Input::QueueFingerRelease(1);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(AudioListener::TimesPlayed("ButtonClick"), 0);

    // With both fingers gone the same button clicks again, which shows that the zeros above came
    // from the second finger and not from a dead handler.
    Tap("Other");
    EXPECT_EQ(clicks, 1);
}

TEST_F(Toolkit, ADisabledButtonIsSilentAndGetsItsLookBack) {
    const auto button = Scene::Find("Locked")->Get<CustomButton>();
    const auto price = Scene::Find("Locked/Price")->Get<Text>();
    TapAt(PointOf("Locked"));
    EXPECT_EQ(AudioListener::TimesPlayed("ButtonClick"), 0);
    EXPECT_EQ(price->Style().outlineColor, TextStyle::Named("button_grey").outlineColor);

    // Enabling the button must also restyle its child label, whose outline was grey until now.
    button->SetInteractable(true);
    EXPECT_EQ(price->Style().outlineColor, TextStyle::Named("button").outlineColor);
}

TEST_F(Toolkit, ATooltipNearTheEdgeExtendsInwardsAndClosesAtTheNextTouch) {
    const Ref<Node> chest = Scene::Find("Chest");
    OnClick("Chest", [&] { Scene::FindFirst<AlignableMessagePanel>()->Show(chest, "A gift for ten wins"); });

    Tap("Chest");
    WaitSeconds(0.3f);
    const Rect bubble = WaitFor("Tooltip/Bubble")->WorldRect();
    EXPECT_NEAR(WaitFor("PinUp")->Position().x, chest->Position().x, 1e-3f);
    // The right edge lies 1.02 units past the chest while the centre lies left of it, so the
    // bubble is wider than 2.04 units and most of it reaches away from the screen edge.
    EXPECT_NEAR(bubble.max.x, chest->Position().x + 1.02f, 1e-3f);
    EXPECT_LT(bubble.Center().x, chest->Position().x);
    EXPECT_LT(bubble.max.y, chest->WorldRect().min.y);

    TapAt({100, 100});
    EXPECT_FALSE(IsVisible("Tooltip/Bubble"));

    // The tooltip is closed at this point, so taps on its target alternate: the first opens it,
    // the second closes it, the third opens it again.
    for (const bool shows : {true, false, true}) {
        Tap("Chest");
        WaitSeconds(0.3f);
        EXPECT_EQ(IsVisible("Tooltip/Bubble"), shows);
    }
}

// The gift pop-over hides this way when the pools reset under it.
TEST_F(Toolkit, ATooltipHiddenByCodeOpensAgainAtTheNextTapOfItsTarget) {
    const Ref<Node> chest = Scene::Find("Chest");
    const auto tooltip = Scene::FindFirst<AlignableMessagePanel>();
    OnClick("Chest", [&] { tooltip->Show(chest, "A gift for ten wins"); });
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        Tap("Chest");
        WaitSeconds(0.3f);
        tooltip->Hide(animated);
        WaitSeconds(0.3f);
        ASSERT_FALSE(IsVisible("Tooltip/Bubble"));

        // After a hide by code the first tap has to open. A tooltip that still took itself for
        // open would treat that tap as the closing one. The second tap closes it and leaves a
        // clean start for the next round.
        for (const bool shows : {true, false}) {
            Tap("Chest");
            WaitSeconds(0.3f);
            EXPECT_EQ(IsVisible("Tooltip/Bubble"), shows);
        }
    }
    // Three calls with no frame between them: the last Show must win, and nothing that Hide
    // started may close the tooltip later.
    tooltip->Show(chest, "A gift for ten wins");
    tooltip->Hide();
    tooltip->Show(chest, "A gift for ten wins");
    WaitSeconds(0.3f);
    EXPECT_TRUE(IsVisible("Tooltip/Bubble"));
    TapAt({100, 100});
    EXPECT_FALSE(IsVisible("Tooltip/Bubble"));
}

// A scene change gives every borrowed object back at once, a tooltip that shows among them.
TEST_F(Toolkit, APooledTooltipGivenBackWithThePoolsOpensAgainAndHoldsNoTouch) {
    const Ref<Node> chest = Scene::Find("Chest");
    Ref<AlignableMessagePanel> tooltip;
    OnClick("Chest", [&] {
        tooltip = ObjectPoolController::Instance()->GetObject<AlignableMessagePanel>(ObjectType::AlignableMessagePanel);
        tooltip->Show(chest, "A gift for ten wins", AlignableMessagePanel::Position::AutoVertical, nullptr,
                      chest->Parent());
    });
    Tap("Chest");
    WaitSeconds(0.3f);
    ASSERT_TRUE(tooltip && tooltip->IsPanelActive());

    ObjectPoolController::Instance()->ResetAllActiveObjects();
    ASSERT_FALSE(tooltip->IsPanelActive());
    int touches = 0;
    // Registered after the pools were reset. A tooltip that still listened for the closing touch
    // would swallow this one and leave the count at 0.
    InputHandler::Instance()->EnableInputDown([&](Vec2) { ++touches; });
    TapAt({100, 100});
    EXPECT_EQ(touches, 1) << "the touch goes to the next listener";

    Tap("Chest");
    WaitSeconds(0.3f);
    EXPECT_TRUE(tooltip->IsPanelActive());
    TapAt({100, 100});
    EXPECT_FALSE(tooltip->IsPanelActive());
}

TEST_F(Toolkit, ATooltipBesideItsTargetPointsAtItFromTheNearEdge) {
    using enum AlignableMessagePanel::Position;
    const Ref<Node> chest = Scene::Find("Chest");
    const auto tooltip = Scene::FindFirst<AlignableMessagePanel>();
    for (const auto side : {Right, Left}) {
        tooltip->Show(chest, "A gift for ten wins", side);
        WaitSeconds(0.3f);
        const Rect bubble = WaitFor("Tooltip/Bubble")->WorldRect();
        const Ref<Node> pin = WaitFor("Tooltip/PinSide");
        const Rect arrow = pin->WorldRect();
        if (side == Right) {
            EXPECT_GT(bubble.min.x, chest->Position().x);
            // The arrow sticks out more than 0.3 units beyond the bubble's near edge, towards the
            // chest. One pin serves both sides and is mirrored by its x scale, -1 on the right and
            // 1 on the left.
            EXPECT_LT(arrow.min.x, bubble.min.x - 0.3f);
            EXPECT_GT(pin->AnchoredPosition().x, 0);
            EXPECT_EQ(pin->LocalScale().x, -1);
        } else {
            EXPECT_LT(bubble.max.x, chest->Position().x);
            EXPECT_GT(arrow.max.x, bubble.max.x + 0.3f);
            EXPECT_LT(pin->AnchoredPosition().x, 0);
            EXPECT_EQ(pin->LocalScale().x, 1);
        }
        // Puts the panel away so that the second side is not measured on top of the first layout.
        tooltip->ResetPanel(false, true);
        Step();
    }
}

TEST_F(Toolkit, AnInfoPanelPopsItsGroupsInAndOnlyThenClosesAtATap) {
    Queue("Info", true);
    WaitSeconds(0.2f);
    // Counted from the queueing, the groups are still at zero at about 0.2, 0.45 and 0.7 seconds
    // and have begun to grow 0.1 seconds later. The tap after the loop comes at about 0.95, too
    // early to close; the one at about 1.35 closes the panel.
    for (const char* group : {"Step1", "Step2", "Step3"}) {
        EXPECT_EQ(ScaleOf(group), 0) << group;
        WaitSeconds(0.1f);
        EXPECT_GT(ScaleOf(group), 0) << group;
        WaitSeconds(0.15f);
    }
    TapAt(PointOf("Info"));
    EXPECT_TRUE(IsVisible("Info"));

    WaitSeconds(0.4f);
    TapAt(PointOf("Info"));
    EXPECT_FALSE(IsVisible("Info"));
    EXPECT_FALSE(CommandManager::IsThereAnyCommandInFlow());
}

TEST_F(Toolkit, ATouchShowsADialogWholeAndEndsTheWaitForIt) {
    const auto words = Scene::Find("DialogBox/Words")->Get<Text>();
    for (const float secondsBeforeTouch : {0.1f, 0.6f}) {
        const Task display = Scene::FindFirst<DialogBox>(true)->Display(
            "Tap a group of two or more bubbles to pop them!", Scene::Find("List"), DialogBox::Position::Above);
        WaitSeconds(secondsBeforeTouch);
        // The sentence has 47 characters, so fewer than 20 means the text is still being revealed
        // at both touch times.
        EXPECT_LT(words->VisibleCount(), 20);
        TapAt({100, 100});
        EXPECT_TRUE(display.IsDone());
        // The task is done as soon as the touch lands. The extra half second checks that the text
        // stays whole and the box ends at full scale.
        WaitSeconds(0.5f);
        EXPECT_GE(words->VisibleCount(), words->GlyphCount());
        EXPECT_EQ(ScaleOf("Speech"), 1);
    }
}

TEST_F(Toolkit, APressCountsOnlyWhereTheButtonUnderTheFingerWouldAct) {
    int clicks = 0;
    OnClick("Open", [&] { ++clicks; });
    const auto button = Scene::Find("Open")->Get<CustomButton>();
    EXPECT_TRUE(CanPress("Open"));

    button->SetInteractable(false);
    // Taking a touch and acting on it are separate checks: a button that is not interactable still
    // catches the finger but would not react.
    EXPECT_TRUE(CanTap("Open")) << "the button still takes the touch";
    EXPECT_FALSE(CanPress("Open"));
    Tap("Open");
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);

    button->SetEnabled(false);
    EXPECT_FALSE(CanPress("Open"));
    button->SetEnabled(true);

    Hold("Open");
    EXPECT_FALSE(CanPress("Open")) << "a held button keeps the others from the finger";
    Lift();
    EXPECT_TRUE(CanPress("Open"));
    WaitSeconds(0.3f);
    // Only the hold and release counts; the tap made while the button was not interactable added
    // nothing.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Toolkit, WaitsBlockTouchesExactlyWhileTheyLast) {
    const auto mask = Scene::FindFirst<ConnectionMask>();
    mask->SetState(true);
    EXPECT_FALSE(CanTap("Open"));
    WaitSeconds(0.2f);
    mask->SetState(false);
    // Checked with no frame in between, so the block must end within the call itself.
    EXPECT_TRUE(CanPress("Open"));

    Scene::FindFirst<OverlayAnimationCanvasController>()->SetWaitingPaymentAnimationState(true);
    EXPECT_FALSE(CanTap("Open"));
    // The purchase signal ends this wait, with no second call to the controller.
    CommonSignals::OnProcessPurchaseComplete("gold", false);
    EXPECT_TRUE(CanPress("Open"));
}

TEST_F(Toolkit, TheGuideHandCallsBackOnlyWhenItFinishesByItself) {
    const auto hand = GuideHandController::Instance();
    int callbacks = 0;
    hand->Click({}, 0, "UI", 1, [&] { ++callbacks; });
    // With a duration of 0 the callback runs before Click returns. With 2 it has not run after 1.5
    // seconds but has after 2.2.
    EXPECT_EQ(callbacks, 1);
    hand->Click({}, 2, "UI", 1, [&] { ++callbacks; });
    WaitSeconds(1.5f);
    EXPECT_EQ(callbacks, 1);
    WaitSeconds(0.7f);
    EXPECT_EQ(callbacks, 2);

    hand->Click({}, 1, "UI", 1, [&] { ++callbacks; });
    hand->Stop();
    // Waits past the 1 second the gesture would have taken, so a callback that was merely late
    // would still be caught.
    WaitSeconds(1.2f);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(Toolkit, ALongListKeepsOnlyTheRowsInViewActive) {
    Scene::FindFirst<ScrollRectOcclusion>()->Enable();
    WaitSeconds(0.2f);
    EXPECT_TRUE(IsVisible("Row1"));
    // Reads the row's own flag, because a row could also be hidden by an inactive parent.
    EXPECT_FALSE(Scene::Find("Row8")->IsActiveSelf());

    Drag(PointOf("List"), PointOf("List") + Vec2(0, 900), 1);
    EXPECT_TRUE(Scene::Find("Row8")->IsActiveSelf());
    EXPECT_FALSE(Scene::Find("Row1")->IsActiveSelf());
}

TEST_F(Journey, AQueuedPanelOpensOverTheMaskAndTakesItAway) {
    Launch({});
    Tap("GDPRPanel/Accept");
    WaitUntilPlaying();
    const Ref<GameUIController> hud = GameManager::Instance()->gameUIController;
    EXPECT_FALSE(hud->IsInputDisablerActive());

    Tap("SettingsButton");
    // This tap still sounds and then turns the sound off. Opening the settings and this tap make
    // 2; the tap that closes the settings adds none.
    Tap("Sound");
    EXPECT_TRUE(hud->IsInputDisablerActive());
    EXPECT_TRUE(IsVisible("Sound/TurnOff"));

    Tap("SettingsButton");
    WaitSeconds(1);
    EXPECT_FALSE(hud->IsInputDisablerActive());
    EXPECT_EQ(AudioListener::TimesPlayed("ButtonClick"), 2) << "the third click was silent";
}

} // namespace
