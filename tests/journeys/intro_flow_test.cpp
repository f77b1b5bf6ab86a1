#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/event_face/season.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/tutorials/intro/dialog_canvas.h"
#include "game/tutorials/intro/intro_flow_controller.h"
#include "game/ui/controls/custom_button.h"
#include "support/journey.h"

namespace {

/// A new player's first menu, after level 4, introduces the street.
class IntroFlow : public Journey {
protected:
    void WinTheFourthLevel() {
        LeaveTheFourthLevelWon();
        WaitFor("IntroDialog/Greeting/Bubble/Message");
    }

    void LeaveTheFourthLevelWon() {
        Options options;
        options.ShowAllThatAPlayerMeets();
        options.level = 4;
        Launch(options);
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
    }

    /// The play button opens the level's details, so the menu is back and takes taps.
    void ExpectTheMenuTakesTaps() {
        DismissPopUps();
        Tap("PlayButton");
        WaitFor("LevelDetailsPanel/Play");
    }

    static Ref<IntroFlowController> Intro() {
        return GameManager::Instance()->menuController->node->GetInChildren<IntroFlowController>();
    }

    /// Once its hint has popped in, a speech screen goes on at a touch anywhere, here on the speech bubble.
    void TapOnceTheHintShows() {
        WaitUntilTrue("the hint", [] {
            const Ref<DialogCanvas> dialog = Scene::FindFirst<DialogCanvas>();
            return dialog && dialog->ContinueButton()->IsInteractable();
        });
        EXPECT_EQ(TextOf("IntroDialog/Hint"), "Tap to continue");
        WaitSeconds(0.1f);
        const Ref<DialogCanvas> dialog = Scene::FindFirst<DialogCanvas>();
        const int screen = dialog->DialogIndex();
        TapAt({576, 1200});
        constexpr float AT_ONCE_SECONDS = 1;
        WaitUntilTrue("the touch to go on", [&] { return dialog->DialogIndex() != screen; }, AT_ONCE_SECONDS);
    }

    static Ref<Node> HomeZub() {
        return GameManager::Instance()->menuController->node->Find("PageView/Pages/HomePage/Scenery/Zub");
    }

    /// A speech screen that shows, with its bubble up, and no words in it.
    bool ShowsAnEmptyBubble(const std::string& screen) const {
        const Ref<Node> shown = FindVisible("IntroDialog/" + screen);
        if (!shown || shown->Get<CanvasGroup>()->Alpha() < 0.05f) {
            return false;
        }
        const Ref<Node> bubble = shown->Find("Bubble");
        return bubble->LocalScale().x > 0.05f && bubble->Find("Message")->Get<Text>()->GetText().empty();
    }

    /// Goes through the whole dialog after level 4, noting what `faults` finds in each frame, with the frame.
    std::vector<std::string> FaultsThroughTheDialog(const std::function<std::vector<std::string>()>& faults) {
        LeaveTheFourthLevelWon();
        std::vector<std::string> found;
        int frame = 0;
        aroundFrame = [&](const std::function<void()>& runFrame) {
            runFrame();
            ++frame;
            for (const std::string& fault : faults()) {
                found.push_back(fmt::format("{} in frame {}", fault, frame));
            }
        };
        WaitFor("IntroDialog/Greeting/Bubble/Message");
        TapOnceTheHintShows();
        WaitFor("IntroDialog/Build/Bubble/Message");
        TapOnceTheHintShows();
        WaitUntilGone("IntroDialog");
        aroundFrame = nullptr;
        return found;
    }

    /// The street's first item stands built as soon as the street has loaded after level 4, before the introduction,
    /// as on a profile that had built it. Gives the scenery's draw order of that moment.
    std::map<std::string, std::string> LeaveTheFourthLevelWonWithTheFirstItemBuilt() {
        std::map<std::string, std::string> drawOrder;
        aroundFrame = [this, &drawOrder](const std::function<void()>& runFrame) {
            runFrame();
            const Ref<EnvironmentSystem>& environments = EnvironmentSystem::Instance();
            if (environments && environments->currentEnvironment) {
                const Ref<EnvironmentSystems::Environment> street = environments->currentEnvironment;
                for (const Ref<EnvironmentSystems::Item>& item : street->AddActiveItems(1)) {
                    street->BuildItem(item);
                }
                EXPECT_FALSE(Scene::FindFirst<DialogCanvas>()) << "built before the introduction";
                drawOrder = SceneryDrawOrder();
                aroundFrame = nullptr;
            }
        };
        LeaveTheFourthLevelWon();
        WaitUntilTrue("the street", [this] { return !aroundFrame; });
        return drawOrder;
    }

    /// The layer and order of every group and renderer of the scenery, by its place in the tree.
    static std::map<std::string, std::string> SceneryDrawOrder() {
        std::map<std::string, std::string> orders;
        for (const Ref<Sortable>& sortable : InGameEvents::Season::SceneryRoot()->GetAllInChildren<Sortable>(true)) {
            orders[sortable->node->Path()] = fmt::format("{} {}", sortable->SortingLayer(), sortable->SortingOrder());
        }
        return orders;
    }

    static int BuiltItems() {
        return static_cast<int>(EnvironmentSystem::Instance()->currentEnvironment->GetActiveItems().size());
    }
};

TEST_F(IntroFlow, ZubShowsTheStreetsPlacesAndTheMenuComesBackAfterTheLastScreen) {
    WinTheFourthLevel();
    WaitUntilTrue("the first line", [this] { return TextOf("IntroDialog/Greeting/Bubble/Message") != ""; });
    EXPECT_FALSE(IsVisible("PlayButton")) << "the menu is hidden behind the dialog";
    // The one who speaks is the street's own Zub, in the home page's place, not a second Zub beside or over it.
    const Vec2 speaker = WaitFor("IntroDialog/Greeting/Zub")->Position();
    const Vec2 street = HomeZub()->Position();
    EXPECT_NEAR(speaker.x, street.x, 0.05f);
    EXPECT_NEAR(speaker.y, street.y, 0.05f);
    EXPECT_FALSE(IsVisible("HomePage/Zub"));
    // A touch shows the line at once, and the next touch goes on.
    TapAt({576, 1500});
    TapOnceTheHintShows();
    WaitFor("IntroDialog/Places/Markers/Fountain");
    EXPECT_EQ(TextOf("IntroDialog/Places/Note"), "A bakery, a fountain, trees and a bench are waiting to be built");
    // The places screen moves on by itself.
    WaitFor("IntroDialog/Build/Bubble/Message");
    TapAt({576, 1500});
    WaitUntilTrue("Ready?", [this] { return TextOf("IntroDialog/Build/Bubble/Message").starts_with("Ready?"); });
    EXPECT_TRUE(IsVisible("IntroDialog/Build/Zub"));
    EXPECT_FALSE(IsVisible("HomePage/Zub")) << "one Zub, with one pair of antennae";
    TapOnceTheHintShows();
    WaitUntilGone("IntroDialog");
    WaitFor("HomePage/Zub");
    ExpectTheMenuTakesTaps();
    EXPECT_EQ(Intro()->LastShownLevelIndex(), 4) << "once in this menu";
}

TEST_F(IntroFlow, TheStreetsBrushAndPlayIconGoAwayWithTheMenuWhileZubSpeaksAndComeBackAfter) {
    // The home page's controls over the street would stand in front of a screen of the dialog.
    const std::vector<std::string> shownThrough = FaultsThroughTheDialog([this] {
        std::vector<std::string> shown;
        if (IsVisible("IntroDialog/Greeting") || IsVisible("IntroDialog/Places") || IsVisible("IntroDialog/Build")) {
            for (const char* control : {"HomePage/BrushButton", "HomePage/EnvironmentCanvas/TaskIconButton"}) {
                if (IsVisible(control)) {
                    shown.push_back(control);
                }
            }
        }
        return shown;
    });
    EXPECT_THAT(shownThrough, testing::IsEmpty());
    // Back over the street's next place, where a tap plays the next level.
    DismissPopUps();
    WaitFor("HomePage/BrushButton");
    Tap("HomePage/EnvironmentCanvas/TaskIconButton");
    WaitFor("LevelDetailsPanel/Play");
}

TEST_F(IntroFlow, AnItemBuiltBeforeTheIntroductionStillStandsOnTheStreetWhileZubSpeaksOverIt) {
    const std::map<std::string, std::string> before = LeaveTheFourthLevelWonWithTheFirstItemBuilt();
    WaitUntilTrue("the first line", [this] { return TextOf("IntroDialog/Greeting/Bubble/Message") != ""; });
    const Ref<Node> street = InGameEvents::Season::SceneryPage();
    const SortKey bakery = street->Find("Bakery/BakeryPart")->Get<SortingGroup>()->Key();
    EXPECT_GT(bakery, street->Find("Backdrop")->Get<SpriteRenderer>()->Key())
        << "the bakery stands in front of the street";
    const SortKey dialog = Scene::FindFirst<DialogCanvas>()->node->Get<Canvas>()->Key();
    EXPECT_GT(dialog, GameManager::Instance()->menuController->node->Get<Canvas>()->Key())
        << "the dialog lies over the menu";
    TapOnceTheHintShows();
    WaitFor("IntroDialog/Build/Bubble/Message");
    TapOnceTheHintShows();
    WaitUntilGone("IntroDialog");
    std::map<std::string, std::string> after = SceneryDrawOrder();
    std::erase_if(after, [](const auto& entry) { return entry.first.find("IntroDialog") != std::string::npos; });
    EXPECT_EQ(after, before) << "the scenery is drawn as before";
}

TEST_F(IntroFlow, NoScreenShowsAnEmptySpeechBubbleWhileItFadesInOverTheLast) {
    const std::vector<std::string> emptyBubbles = FaultsThroughTheDialog([this] {
        std::vector<std::string> empty;
        for (const char* screen : {"Greeting", "Build"}) {
            if (ShowsAnEmptyBubble(screen)) {
                empty.push_back(screen);
            }
        }
        return empty;
    });
    EXPECT_THAT(emptyBubbles, testing::IsEmpty());
}

TEST_F(IntroFlow, ATouchWhileZubComesInShowsTheLineAtOnceAndLetsThePlayerGoOn) {
    WinTheFourthLevel();
    TapOnceTheHintShows();
    // The places screen goes on by itself to Zub's last words, whose screen has just faded in.
    WaitUntilTrue("the last screen", [] {
        const Ref<DialogCanvas> dialog = Scene::FindFirst<DialogCanvas>();
        return dialog && dialog->DialogIndex() == 2;
    });
    WaitUntilTrue("its fade", [] {
        return Scene::FindFirst<DialogCanvas>()->node->Find("Build")->Get<CanvasGroup>()->Alpha() == 1;
    });
    WaitSeconds(0.2f);
    TapAt({576, 1500});
    // The hint pops in at once, not after Zub has said both lines.
    constexpr float AT_ONCE_SECONDS = 1;
    WaitUntilTrue(
        "the hint", [] { return Scene::FindFirst<DialogCanvas>()->ContinueButton()->IsInteractable(); },
        AT_ONCE_SECONDS);
    EXPECT_NE(TextOf("IntroDialog/Build/Bubble/Message"), "");
    TapOnceTheHintShows();
    WaitUntilGone("IntroDialog");
    ExpectTheMenuTakesTaps();
}

TEST_F(IntroFlow, AScreenLeftUntouchedGoesOnByItselfFiveSecondsAfterItsTime) {
    WinTheFourthLevel();
    WaitUntilTrue("the first line", [this] { return TextOf("IntroDialog/Greeting/Bubble/Message") != ""; });
    float waited = 0;
    while (!IsVisible("IntroDialog/Places/Markers/Fountain")) {
        ASSERT_LT(waited, 20) << "the greeting never went on";
        WaitSeconds(0.25f);
        waited += 0.25f;
    }
    EXPECT_GE(waited, 5) << "not before the forced continue";
}

TEST_F(IntroFlow, TheSkipButtonShowsAfterAWhileAndEndsTheDialogAtOnce) {
    WinTheFourthLevel();
    // Zub's first line comes a second and a half after the skip button is turned on.
    WaitUntilTrue("the first line", [this] { return TextOf("IntroDialog/Greeting/Bubble/Message") != ""; });
    EXPECT_FALSE(IsVisible("IntroDialog/Skip"));
    WaitSeconds(5);
    EXPECT_FLOAT_EQ(WaitFor("IntroDialog/Skip")->LocalScale().x, 1);
    Tap("IntroDialog/Skip");
    WaitUntilGone("IntroDialog");
    ExpectTheMenuTakesTaps();
}

TEST_F(IntroFlow, AGameClosedDuringTheDialogShowsItAgainFromItsFirstLineAndThenTheMenu) {
    WinTheFourthLevel();
    TapOnceTheHintShows();
    WaitFor("IntroDialog/Places/Markers/Fountain");
    Restart();
    // The flow remembers a shown introduction only while its menu lives.
    WaitUntilTrue("the first line", [this] { return TextOf("IntroDialog/Greeting/Bubble/Message").starts_with("Hi"); });
    EXPECT_FALSE(IsVisible("HomePage/Zub"));
    WaitSeconds(5);
    Tap("IntroDialog/Skip");
    WaitUntilGone("IntroDialog");
    WaitFor("HomePage/Zub");
    ExpectTheMenuTakesTaps();
}

TEST_F(IntroFlow, WithoutTheNetworkTheDialogIsLeftOutAndTheStreetOpensAsUsual) {
    StartAtLevel(4);
    SetFailing("network", true);
    WinAndReturnToMenu();
    EXPECT_FALSE(IsVisible("IntroDialog"));
    ExpectTheMenuTakesTaps();
}

TEST_F(IntroFlow, TheBuildStepBuildsAnItemForEachLevelSinceTheFifthAndHidesTheirPlaceholders) {
    StartAtLevel(6);
    DismissPopUps();
    ASSERT_EQ(BuiltItems(), 1);
    const Ref<IntroFlowController> intro = Intro();
    std::vector<Ref<Node>> placeholders;
    for (int index = 0; index < 4; ++index) {
        placeholders.push_back(Node::Create("Placeholder", intro->node));
    }
    intro->itemsBeforeBuild = placeholders;
    // Two more levels won than the page shows.
    UserDataController::Instance()->lastSubmittedLevel = 7;
    const auto isDone = std::make_shared<bool>(false);
    Spawn([intro, isDone]() -> Task {
        co_await intro->Initialize();
        co_await intro->Execute();
        *isDone = true;
    });
    WaitUntilTrue("the builds", [isDone] { return *isDone; });
    EXPECT_EQ(intro->CurrentFlowType(), IntroFlowType::BuildEnvironmentItem);
    EXPECT_EQ(BuiltItems(), 3);
    EXPECT_FALSE(placeholders[0]->IsActiveSelf());
    EXPECT_FALSE(placeholders[2]->IsActiveSelf());
    EXPECT_TRUE(placeholders[3]->IsActiveSelf());
    EXPECT_EQ(intro->LastShownLevelIndex(), 7);
}

} // namespace

namespace {

/// The note over the street's places stays clear of the saucer, wherever the saucer is on its round.
TEST_F(IntroFlow, ThePlacesNoteLeavesTheSaucersSkyFree) {
    WinTheFourthLevel();
    TapAt({576, 1500});
    TapOnceTheHintShows();
    WaitFor("IntroDialog/Places/Markers/Fountain");
    const Rect note = WaitFor("IntroDialog/Places/Note")->Get<Text>()->Bounds();
    const Ref<Node> saucer = WaitFor("HomePage/Scenery/Decor/Saucer");
    constexpr int SAMPLES = 80;
    constexpr float ROUND_SECONDS = 16;
    for (int sample = 0; sample < SAMPLES; ++sample) {
        const Rect flying = saucer->WorldRect();
        EXPECT_FALSE(flying.Overlaps(note)) << "the saucer at " << flying.Center().x << ", " << flying.Center().y;
        WaitSeconds(ROUND_SECONDS / SAMPLES);
    }
}

TEST_F(IntroFlow, EachPlaceIsNamedAsTheNoteNamesItAndStandsWholeOnTheScreen) {
    WinTheFourthLevel();
    TapAt({576, 1500});
    TapOnceTheHintShows();
    WaitFor("IntroDialog/Places/Markers/Bench");
    WaitSeconds(0.6f);
    // The places' layer reaches past the screen's edges, which cut what lies beyond them.
    const auto onTheScreen = [](const Rect& world) {
        const Rect screen{{0, 0}, Screen::Size()};
        return screen.Contains(Camera::WorldToScreen(world.min)) && screen.Contains(Camera::WorldToScreen(world.max));
    };
    for (const auto& [marker, name] :
         {std::pair{"Bakery", "Bakery"}, {"Fountain", "Fountain"}, {"Trees", "Trees"}, {"Bench", "Bench"}}) {
        SCOPED_TRACE(marker);
        const std::string place = std::string("IntroDialog/Places/Markers/") + marker;
        const Ref<Node> label = FindVisible(place + "/Name");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->Get<Text>()->GetText(), name);
        EXPECT_TRUE(onTheScreen(label->Get<Text>()->Bounds())) << "the name stands on the screen";
        EXPECT_TRUE(onTheScreen(FindVisible(place + "/Ring")->WorldRect())) << "the ring stands on the screen";
    }
    EXPECT_THAT(TextOf("IntroDialog/Places/Note"),
                testing::AllOf(testing::HasSubstr("bakery"), testing::HasSubstr("fountain"),
                               testing::HasSubstr("trees"), testing::HasSubstr("bench")));
}

} // namespace
