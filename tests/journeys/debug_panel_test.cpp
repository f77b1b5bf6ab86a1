#include "driver/race_rules.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "game/debug/choice_list.h"
#include "game/debug/debugger.h"
#include "game/events/framework/in_game_event.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/startup/loading/loading_manager.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

namespace {

using Debugger::ModuleType;

class DebugPanel : public Journey {
protected:
    void Open(const std::string& tab) {
        PressKey(KeyCode::Developer);
        Tap("TabButtons/" + tab);
        WaitFor("Tabs/" + tab);
    }

    /// Steps the list forward until it shows the entry.
    void Choose(const std::string& list, const std::string& entry) {
        const int count = std::ssize(WaitFor(list)->Get<Debugger::ChoiceList>()->Options());
        for (int step = 0; step < count && TextOf(list + "/Value") != entry; ++step) {
            Tap(list + "/Next");
        }
        ASSERT_EQ(TextOf(list + "/Value"), entry);
    }

    void WaitForIdleMenu() { DismissPopUps(); }

    int GoldShown() { return std::stoi(TextOf("GoldIndicator/Value")); }
};

TEST_F(DebugPanel, GrantedGoldReachesTheCounterAndOutlivesARestart) {
    StartAtLevel(10);
    WaitForIdleMenu();
    const int before = GoldShown();
    Open("Items");
    Choose("Items/ItemType", "Gold");
    Choose("Items/AmountType", "CountBased");
    Tap("Items/Add");
    Tap("Panel/Close");
    WaitUntilTrue("the gold counter to rise", [&] { return GoldShown() == before + 500; });
    Restart();
    WaitForIdleMenu();
    EXPECT_EQ(GoldShown(), before + 500);
}

TEST_F(DebugPanel, ADoubleTapOfTheCornerOpensThePanelAndASingleOneDoesNot) {
    StartAtLevel(10);
    WaitForIdleMenu();
    Tap("DebugOpener");
    WaitSeconds(1);
    Tap("DebugOpener");
    EXPECT_FALSE(IsVisible("DebugPanel/Panel"));
    Tap("DebugOpener");
    EXPECT_TRUE(IsVisible("DebugPanel/Panel"));
    Tap("DebugOpener");
    Tap("DebugOpener");
    EXPECT_FALSE(IsVisible("DebugPanel/Panel"));
}

TEST_F(DebugPanel, APickedLevelLoadsAndATwoFingerSwipeDownWinsIt) {
    StartAtLevel(10);
    WaitForIdleMenu();
    Open("Modules");
    Tap("MultiTouch/Toggle");
    Tap("TabButtons/Levels");
    for (int step = 0; step < 2; ++step) {
        Tap("Digit2/Up");
    }
    for (int step = 0; step < 5; ++step) {
        Tap("Digit3/Up");
    }
    ASSERT_EQ(Debugger::Debugger::Instance()->LevelIndex(), 25);
    Tap("Levels/Play");
    WaitForScene("Level-25");
    WaitUntilPlaying();

    const Vec2 centre = Camera::WorldToScreen({0, 0});
    SwipeFingers(1, centre, {0, -400});
    WaitSeconds(1);
    EXPECT_FALSE(GameManager::Instance()->IsGameStatusMatch(GameStatus::Success)) << "One finger is no gesture";
    SwipeFingers(2, centre, {0, -400});
    WaitUntilTrue("the level to be won",
                  [] { return GameManager::Instance()->IsGameStatusMatch(GameStatus::Success); });
}

TEST_F(DebugPanel, ALevelPickedDuringTheStartUpIsNotLoadedOverIt) {
    StartAtLevel(10);
    WaitForScene(LoadingManager::LOADING_SCENE);
    Open("Levels");
    Tap("Digit2/Up");
    Tap("Levels/Play");
    Tap("Panel/Close");
    WaitForIdleMenu();
    EXPECT_EQ(UserDataController::Instance()->lastSubmittedLevel, 9)
        << "the start-up went on to the player's own level";
}

TEST_F(DebugPanel, WithTheStarterTutorialOffTheFirstLevelStartsUndimmed) {
    const auto shaded = [] { return GameManager::Instance()->highlightSystem->isShadowMaskActive; };
    StartAtLevel(1);
    WaitForScene("Level-1");
    WaitUntilTrue("the tutorial's shade", shaded);
    Open("Modules");
    Tap("TutorialManager/Toggle");
    Restart();
    WaitForScene("Level-1");
    WaitUntilPlaying();
    WaitSeconds(3);
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition().has_value());
    EXPECT_FALSE(IsVisible("TutorialPanel"));
    EXPECT_FALSE(shaded());
}

} // namespace

namespace {

/// Every event that the catalog lists, started from the panel on a profile where the calendar starts none.
class DebugPanelEvents : public DebugPanel {};

TEST_F(DebugPanelEvents, EachEventStartsFromThePanel) {
    Launch({.level = 60, .prepare = [] { RunNoRemoteEvents(); }});
    WaitForIdleMenu();
    Open("Events");
    const std::vector<std::string> names = WaitFor("Events/Event")->Get<Debugger::ChoiceList>()->Options();
    Tap("Panel/Close");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto type = ParseEnum<InGameEvents::InGameEventType>(name);
        ASSERT_TRUE(type) << name;
        const Ref<InGameEvents::InGameEvent> event = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent(*type);
        Open("Events");
        Choose("Events/Event", name);
        Tap("Events/Activate");
        WaitUntilGone("Tabs/Events");
        WaitSeconds(2);
        EXPECT_NE(event->eventState, InGameEvents::InGameEventState::Passive);
        // Its first screen goes, so that the next event's comes first.
        DismissPopUps();
    }
}

} // namespace

namespace {

TEST_F(DebugPanel, TheCountryListLeavesAnUnlistedCountryAloneUntilTheDeveloperChoosesOne) {
    constexpr char UNLISTED[] = R"({"countryCode":"NZ"})";
    Launch({.level = 10, .prepare = [&] { Preferences::SetString(PlayerprefKeys::geolocationData, UNLISTED); }});
    WaitForIdleMenu();
    Open("Country");
    EXPECT_EQ(Preferences::GetString(PlayerprefKeys::geolocationData), UNLISTED);
    Tap("CountryCode/Next");
    EXPECT_EQ(Preferences::GetString(PlayerprefKeys::geolocationData), R"({"countryCode":"AU"})");
}

} // namespace
