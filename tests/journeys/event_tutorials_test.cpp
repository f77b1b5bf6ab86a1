/*
 * Plays the introductions of in-game events in the running game and checks what the player sees,
 * which touches get through and what survives a restart. A star hunt has to be installed before
 * the launch whose rules name the race it stands in for. The menu begins quick and streak races by
 * itself, while a trophy race is activated through the event system or the developer's panel.
 * After such an activation the tests wait for the guide hand, touch the screen and then read the
 * mask, the hand and the tutorial manager, which the whole menu shares.
 */
#include "driver/race_rules.h"
#include "driver/star_hunt/star_hunt.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/trophy_race/trophy_race.h"
#include "game/events/races/trophy_race/trophy_race_ui_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

#ifdef DEVELOPMENT_BUILD
#include "game/debug/choice_list.h"
#endif

using namespace InGameEvents;

namespace {

/// The star hunt in the place of a race whose first run is left to its tutorial.
class EventTutorials : public Journey {
protected:
    // The lambda holds its own copy of the types, so the preparation does not depend on the
    // caller's list.
    void Begin(std::vector<InGameEventType> types) {
        Launch({.level = 11, .prepare = [types] { StarHunt::WriteRulesFor(types); }});
    }

    /// Lets the menu show what it shows by itself.
    void SettleInMenu() {
        // Waiting for the scene alone would be too early. Panels that the menu opens by itself
        // need a moment, and a check that nothing is shown would pass before they had a chance to
        // come.
        WaitForScene("Menu");
        WaitSeconds(2);
    }

    // Asks for the hunt on each call, so a test that restarts the game does not go on with a
    // reference taken before. Where two hunts are installed, the test goes by event type instead.
    static Ref<StarHunt> Hunt() { return StarHunt::Installed(); }
    static Ref<InGameEventTutorialManager> Tutorials() {
        return GameManager::Instance()->menuController->inGameEventTutorialManager;
    }
    static bool IsAnyTutorialActive() { return Tutorials()->isActive; }
    Ref<Node> Mask() { return Tutorials()->node->Find("Mask"); }
    Ref<Node> Button() { return WaitFor("StarHuntButton"); }
    // Keeps the node's own order and any duplicates. Comparing a list taken before a tutorial with
    // one taken after it shows whether the highlight left a component behind, removed one or
    // changed their order.
    static std::vector<std::string> ComponentsOf(const Ref<Node>& node) {
        std::vector<std::string> names;
        for (const auto& component : node->ComponentList()) {
            names.push_back(component->DebugName());
        }
        return names;
    }

    // The hand's position is optional and empty while it points at nothing. Tests dereference it
    // without a check of their own, so this wait has to come first.
    void WaitForTheHand() {
        WaitUntilTrue("the hand", [] { return GuideHandController::Instance()->PointedPosition().has_value(); });
    }

    /// The play button opens the level's details, so nothing covers the menu.
    void ExpectTheMenuTakesTaps() {
        // A mask left over would take the tap, and the wait for the Play button would fail. The
        // details are closed again and waited for, so a test can go on from the menu as it was.
        Tap("PlayButton");
        WaitFor("LevelDetailsPanel/Play");
        Tap("LevelDetailsPanel/Close");
        WaitUntilGone("LevelDetailsPanel");
    }
};

TEST_F(EventTutorials, AQuickRacesFirstRunStartsWithItsPanelAndALostStartIsShownAgainButASeenOneIsNot) {
    // A named local keeps the installation alive until the test ends, through both relaunches.
    const StarHunt::Installation installation{"star_race"};
    Begin({InGameEventType::QuickRace});
    SettleInMenu();
    EXPECT_TRUE(IsVisible("StarHuntPanel"));
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Active);
    EXPECT_EQ(Hunt()->activationSource, InGameEventActivationSource::InGameEventRemoteData);
    EXPECT_FALSE(IsAnyTutorialActive()) << "The panel ends a tutorial of one step at once";
    EXPECT_FALSE(IsVisible("EventTutorials/Mask"));

    // Killed before anything was saved, the game has not started the race.
    KillAndRestart(TimeSpan::FromMinutes(2));
    SettleInMenu();
    EXPECT_TRUE(IsVisible("StarHuntPanel"));
    Tap("StarHuntPanel/Close");
    WaitUntilGone("StarHuntPanel");
    ExpectTheMenuTakesTaps();

    // An orderly restart, after the panel has been seen and closed. The run stays active with
    // index 0, so it is still the first run and not a second one that began unseen.
    Restart(TimeSpan::FromMinutes(2));
    SettleInMenu();
    EXPECT_FALSE(IsVisible("StarHuntPanel"));
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Active);
    EXPECT_EQ(Hunt()->eventIndex, 0);
}

TEST_F(EventTutorials, OneTutorialComesAVisitAtStartUpOrAfterAWinAndNeverAfterALoss) {
    const StarHunt::Installation quick{"star_race"};
    const StarHunt::Installation streak{"star_streak"};
    // The streak race is named first here, yet the quick race is expected to start first, so the
    // order cannot come from this list.
    Begin({InGameEventType::StreakRace, InGameEventType::QuickRace});
    // Two hunts are installed at once, so each is fetched by its type.
    const auto quickRace = [] { return InGameEventSystem::Instance()->GetInGameEvent(InGameEventType::QuickRace); };
    const auto streakRace = [] { return InGameEventSystem::Instance()->GetInGameEvent(InGameEventType::StreakRace); };
    SettleInMenu();
    // Both are due; the menu's order of importance puts the quick race first.
    EXPECT_EQ(quickRace()->eventState, InGameEventState::Active);
    EXPECT_EQ(streakRace()->eventState, InGameEventState::Passive);
    Tap("StarHuntPanel/Close");
    DismissPopUps();

    EnterLevel();
    LoseLevel();
    WaitFor("ContinuePanel");
    // Several pages may have to be closed before the level details appear. The limit of five turns
    // a panel that never gives way into a failing tap below instead of an endless loop, and the
    // second between taps lets a page change.
    for (int page = 0; page < 5 && !IsVisible("LevelDetailsPanel"); ++page) {
        Tap("ContinuePanel/Close");
        WaitSeconds(1);
    }
    Tap("LevelDetailsPanel/Close");
    WaitForScene("Menu");
    WaitFor("PlayButton");
    // The checks below say that nothing began, so the menu first gets the time in which it would
    // have begun something.
    WaitSeconds(2);
    EXPECT_EQ(streakRace()->eventState, InGameEventState::Passive);
    EXPECT_FALSE(IsVisible("StarHuntPanel"));

    // The waiting race was passed over at start-up, when the quick race took the visit, and again
    // after the loss. This win brings the visit on which it may start.
    WinAndReturnToMenu();
    EXPECT_EQ(streakRace()->eventState, InGameEventState::Active);
}

TEST_F(EventTutorials, ARacesTutorialDimsTheMenuPointsAtTheButtonAndATapOpensItsPanel) {
    const StarHunt::Installation installation{"star_trophy"};
    Begin({InGameEventType::TrophyRace});
    SettleInMenu();
    DismissPopUps();
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Passive) << "The menu never asks for this tutorial";
    // Taken before the activation, because the step may change the button's components while it
    // runs.
    const std::vector<std::string> ownComponents = ComponentsOf(Button());

    InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(InGameEventType::TrophyRace);
    WaitForTheHand();
    WaitSeconds(0.5f);
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Active);
    EXPECT_TRUE(IsVisible("EventTutorials/Mask"));
    EXPECT_FLOAT_EQ(Mask()->Get<Image>()->Alpha(), 0.8f);
    // The position has a value here because the wait for the hand has returned. The tolerance
    // leaves room for rounding, not for a hand beside the button.
    EXPECT_LT(Distance(*GuideHandController::Instance()->PointedPosition(), Button()->Position()), 0.01f);
    EXPECT_EQ(TextOf("EventTutorials/MessageBubble"), "Tap here to join the hunt and race for the stars!");
    // Asserted and not merely expected, because the next line dereferences the canvas.
    ASSERT_TRUE(Button()->Get<Canvas>());
    EXPECT_EQ(Button()->Get<Canvas>()->SortingOrder(), 251);
    EXPECT_TRUE(Hunt()->IsTutorialActiveNow());

    // The mask takes every other touch.
    TapWorld(WaitFor("PlayButton")->Position());
    WaitSeconds(0.5f);
    EXPECT_FALSE(IsVisible("LevelDetailsPanel"));

    // One tap has to do two things: open the hunt's panel and end the step. Mask, bubble, hand and
    // both active flags are then checked one by one, since each could be left over by itself.
    Tap("StarHuntButton");
    WaitFor("StarHuntPanel/Close");
    WaitSeconds(0.5f);
    EXPECT_FALSE(IsVisible("EventTutorials/Mask"));
    EXPECT_FALSE(IsVisible("EventTutorials/MessageBubble"));
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition());
    EXPECT_FALSE(Hunt()->IsTutorialActiveNow());
    EXPECT_FALSE(IsAnyTutorialActive());
    // The list has to match the one from before the tutorial exactly, so anything the highlight
    // added must be gone again.
    EXPECT_EQ(ComponentsOf(Button()), ownComponents);
    Tap("StarHuntPanel/Close");
    WaitUntilGone("StarHuntPanel");
    ExpectTheMenuTakesTaps();
}

// The highlighted button stands on the home page, among the pages that a swipe turns, above the tutorial's dim.
TEST_F(EventTutorials, SwipesOverTheHighlightedButtonLeaveTheHomePageWhereItIsAndATapStillEndsTheStep) {
    const StarHunt::Installation installation{"star_trophy"};
    Begin({InGameEventType::TrophyRace});
    DismissPopUps();
    InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(InGameEventType::TrophyRace);
    WaitForTheHand();
    // Drags work in screen units, so the world position is converted once and both swipes start
    // there. The first ends 600 to the right and the second 600 to the left. Both drift by -40 in
    // y, since subtracting (600, 40) adds (-600, -40).
    const Vec2 button = Camera::WorldToScreen(Button()->Position());
    Drag(button, button + Vec2(600, -40), 0.15f);
    Drag(button, button - Vec2(600, 40), 0.15f);
    // Long enough for a page turn to finish, had one begun.
    WaitSeconds(1);
    EXPECT_EQ(Scene::FindFirst<MenuUIController>()->activeTabType, MenuTabType::Home);
    Tap("StarHuntButton");
    WaitFor("StarHuntPanel/Close");
    EXPECT_FALSE(IsAnyTutorialActive());
    Tap("StarHuntPanel/Close");
    WaitUntilGone("StarHuntPanel");
    ExpectTheMenuTakesTaps();
}

// A run may begin while the player looks at another page, where its button cannot be reached.
TEST_F(EventTutorials, ATutorialThatBeginsOnAnotherPageTurnsToItsButtonFirst) {
    const StarHunt::Installation installation{"star_trophy"};
    Begin({InGameEventType::TrophyRace});
    DismissPopUps();
    // The hunt's button stands on the home page, so the pages have to turn before the hand can
    // point at it. The distance check below then shows that hand and button agree once the turn is
    // over.
    Tap("LeaderboardTab");
    WaitSeconds(1);
    InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(InGameEventType::TrophyRace);
    WaitForTheHand();
    EXPECT_EQ(Scene::FindFirst<MenuUIController>()->activeTabType, MenuTabType::Home);
    EXPECT_LT(Distance(*GuideHandController::Instance()->PointedPosition(), Button()->Position()), 0.01f);
    Tap("StarHuntButton");
    WaitFor("StarHuntPanel/Close");
    EXPECT_FALSE(IsAnyTutorialActive());
}

// The race's step points with the hand unmirrored, which reaches in from the right: its button is in the left column.
TEST_F(EventTutorials, TheTrophyRacesHandPointsAtItsButtonFromWithinTheScreen) {
    // Launches with the trophy race itself instead of a star hunt, because the place of the real
    // button on the screen is what this test measures.
    Launch({.level = 29, .prepare = [] { RunEventAlone(InGameEventType::TrophyRace, 29); }});
    DismissPopUps();
    InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(InGameEventType::TrophyRace);
    WaitForTheHand();
    WaitSeconds(1);
    // Measures the drawn bounds of the whole hand and not just the point it shows. A hand could
    // point exactly at the button and still stick out at the side, so its left and right edges are
    // compared with the camera's view.
    const Rect hand = WaitFor("GuideHand/Hand")->Get<Renderer>()->Bounds();
    const Rect view = Camera::View();
    EXPECT_GE(hand.min.x, view.min.x);
    EXPECT_LE(hand.max.x, view.max.x);
    EXPECT_LT(Distance(*GuideHandController::Instance()->PointedPosition(), WaitFor("TrophyRaceButton")->Position()),
              0.01f);
}

TEST_F(EventTutorials, ATapOnADisabledButtonStillEndsTheStepAndOpensNothing) {
    const StarHunt::Installation installation{"star_trophy"};
    Begin({InGameEventType::TrophyRace});
    DismissPopUps();
    InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(InGameEventType::TrophyRace);
    WaitForTheHand();
    // Disabled only once the hand is there, so the step begins with a working button. The touch on
    // the highlight ends the step, while opening the panel depends on the button itself.
    Button()->Get<CustomButton>()->SetInteractable(false);
    TapWorld(Button()->Position());
    WaitSeconds(0.5f);
    EXPECT_FALSE(IsAnyTutorialActive());
    EXPECT_FALSE(IsVisible("StarHuntPanel"));
    EXPECT_FALSE(IsVisible("EventTutorials/Mask"));
}

TEST_F(EventTutorials, ATapOnTheHighlightMadeWhileAnotherFingerRestsDoesNotEndTheStep) {
    const StarHunt::Installation installation{"star_trophy"};
    Begin({InGameEventType::TrophyRace});
    DismissPopUps();
    // Two fingers have to be followed at once, so multi-touch is switched on before the first
    // touch.
    Input::SetMultiTouchEnabled(true);
    InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(InGameEventType::TrophyRace);
    WaitForTheHand();
    // Finger 1 goes down away from the button and stays there. The single step lets the game see
    // it resting before the second touch begins.
    Input::QueueFingerPress(1, {100, 100});
    Step();
    TapWorld(Button()->Position());
    // Lifted before the last tap, so that tap is made by one finger alone and has to end the step.
    Input::QueueFingerRelease(1);
    WaitSeconds(0.5f);
    EXPECT_TRUE(Hunt()->IsTutorialActiveNow());
    EXPECT_TRUE(IsVisible("EventTutorials/Mask"));
    // Only the lifted button can be tapped still.
    Tap("StarHuntButton");
    WaitSeconds(0.5f);
    EXPECT_FALSE(Hunt()->IsTutorialActiveNow()) << "one finger ends the step";
    EXPECT_FALSE(IsVisible("EventTutorials/Mask"));
}

TEST_F(EventTutorials, ClosingTheGameMidTutorialLeavesTheMenuFreeAndTheRunItBeganGoesOn) {
    const StarHunt::Installation installation{"star_trophy"};
    Begin({InGameEventType::TrophyRace});
    DismissPopUps();
    InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(InGameEventType::TrophyRace);
    WaitForTheHand();

    // The introduction has been seen: it does not come again.
    Restart(TimeSpan::FromMinutes(1));
    SettleInMenu();
    DismissPopUps();
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Active);
    // Index 0 shows that the run begun before the restart is the one still going on, since a
    // completed run raises the index.
    EXPECT_EQ(Hunt()->eventIndex, 0);
    EXPECT_FALSE(IsVisible("EventTutorials/Mask"));
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition());
    ExpectTheMenuTakesTaps();
    Tap("StarHuntButton");
    WaitFor("StarHuntPanel/Close");
}

TEST_F(EventTutorials, TheBubbleGoesBelowATargetInTheUpperHalfAndAboveOneInTheLowerHalf) {
    const StarHunt::Installation installation{"star_trophy"};
    Begin({InGameEventType::TrophyRace});
    DismissPopUps();
    const Ref<Node> bubble = Tutorials()->node->Find("MessageBubble");
    // Each pair holds the target's height and the bubble's. A target at 0 gives -4.5 and one at 3
    // gives -1.5, both 4.5 below it, while -0.1 gives 2.4, which is 2.5 above. Zero itself counts
    // as the upper half.
    for (const auto& [targetY, bubbleY] : {std::pair{0.0f, -4.5f}, {-0.1f, 2.4f}, {3.0f, -1.5f}}) {
        const Ref<Node> target = Node::Create("Target", Tutorials()->node);
        target->SetActive(false);
        target->SetPosition({1, targetY});
        // Asked for while the target is still hidden. The request is kept, and the bubble comes up
        // by itself once the target is active.
        Tutorials()->SetActiveMessagePanel(true, target, "Hello");
        Step();
        EXPECT_FALSE(bubble->IsActiveSelf()) << "It waits for its target to show";
        target->SetActive(true);
        WaitSeconds(0.3f);
        EXPECT_TRUE(bubble->IsActiveSelf());
        EXPECT_NEAR(bubble->Position().y, bubbleY, 0.001f) << targetY;
        EXPECT_EQ(TextOf("EventTutorials/MessageBubble"), "Hello");
        // Hiding takes effect at once, without a step in between. It comes before the target is
        // destroyed, so the bubble is not left following a node that is gone.
        Tutorials()->SetActiveMessagePanel(false);
        EXPECT_FALSE(bubble->IsActiveSelf());
        // Destroyed at once, so the next round's target does not share its name and parent with
        // this one.
        DestroyImmediate(target);
    }
}

// The developer's panel exists in development builds only.
#ifdef DEVELOPMENT_BUILD
/// The trophy race itself, whose tutorial only the developer's panel starts, on a player who has not reached it yet.
class TrophyRaceTutorialJourney : public EventTutorials {
protected:
    static constexpr int TROPHY_RACE_LEVEL = 29;

    // Hides the inherited Begin, because this race needs its own level and rules. The race has to
    // be passive at the end, or the developer's panel would not be what starts it.
    void Begin() {
        Launch({.level = TROPHY_RACE_LEVEL,
                .prepare = [] { RunEventAlone(InGameEventType::TrophyRace, TROPHY_RACE_LEVEL); }});
        DismissPopUps();
        ASSERT_EQ(Race()->eventState, InGameEventState::Passive);
    }

    static Ref<TrophyRace> Race() { return InGameEventSystem::Instance()->GetInGameEvent<TrophyRace>(); }

    /// Through the developer's panel, as a tester starts an event.
    void StartTheRaceFromThePanel() {
        PressKey(KeyCode::Developer);
        Tap("TabButtons/Events");
        const std::string list = "Events/Event";
        // The number of options limits the search to one round of the list. The value is read
        // before each tap, so a race already chosen needs none, and a missing one ends the loop
        // and fails the assertion after it.
        const int count = std::ssize(WaitFor(list)->Get<Debugger::ChoiceList>()->Options());
        for (int step = 0; step < count && TextOf(list + "/Value") != "TrophyRace"; ++step) {
            Tap(list + "/Next");
        }
        ASSERT_EQ(TextOf(list + "/Value"), "TrophyRace");
        Tap("Events/Activate");
        // The developer's panel has to be gone before the menu can be touched, and the hand then
        // shows that the step has begun.
        WaitUntilGone("Tabs/Events");
        WaitForTheHand();
        WaitSeconds(0.5f);
    }
};

TEST_F(TrophyRaceTutorialJourney, TheMenuDimsTheHandPointsAtTheButtonAndATapOpensThePanel) {
    Begin();
    // Kept through the whole test, so the components compared at the end belong to the same node.
    const Ref<Node> button = WaitFor("TrophyRaceButton");
    const std::vector<std::string> ownComponents = ComponentsOf(button);
    StartTheRaceFromThePanel();
    EXPECT_EQ(Race()->eventState, InGameEventState::Active);
    EXPECT_TRUE(IsVisible("EventTutorials/Mask"));
    EXPECT_FLOAT_EQ(Mask()->Get<Image>()->Alpha(), 0.8f);
    EXPECT_LT(Distance(*GuideHandController::Instance()->PointedPosition(), button->Position()), 0.01f);
    // Compared with the text of the race's own controller, so a change of wording does not break
    // the test.
    EXPECT_EQ(TextOf("EventTutorials/MessageBubble"),
              Race()->GetUIController().As<TrophyRaceUIController>()->GetTutorialMessage());

    TapWorld(WaitFor("PlayButton")->Position());
    WaitSeconds(0.5f);
    EXPECT_FALSE(IsVisible("LevelDetailsPanel")) << "the mask takes every other touch";

    Tap("TrophyRaceButton");
    WaitFor("TrophyRacePanel/Close");
    WaitSeconds(0.5f);
    EXPECT_FALSE(IsVisible("EventTutorials/Mask"));
    EXPECT_FALSE(IsVisible("EventTutorials/MessageBubble"));
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition());
    EXPECT_FALSE(IsAnyTutorialActive());
    EXPECT_EQ(ComponentsOf(button), ownComponents);
    Tap("TrophyRacePanel/Close");
    WaitUntilGone("TrophyRacePanel");
    ExpectTheMenuTakesTaps();
}

TEST_F(TrophyRaceTutorialJourney, ClosingTheGameMidTutorialKeepsTheRaceItBeganAndLeavesTheMenuTakingTaps) {
    Begin();
    StartTheRaceFromThePanel();
    // Restarts while the step still waits for its tap. The race was begun before that and has to
    // last, but the step must not leave its mask over the menu.
    Restart(TimeSpan::FromMinutes(1));
    SettleInMenu();
    DismissPopUps();
    EXPECT_EQ(Race()->eventState, InGameEventState::Active) << "the introduction was seen";
    EXPECT_FALSE(IsVisible("EventTutorials/Mask"));
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition());
    ExpectTheMenuTakesTaps();

    // With no tutorial left to lead there, the button has to open the race's panel by itself.
    Tap("TrophyRaceButton");
    WaitFor("TrophyRacePanel/Close");
}

#endif

} // namespace
