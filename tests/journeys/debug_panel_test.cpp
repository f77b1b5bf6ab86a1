/*
 * Plays the game through its debug panel with key presses, taps and swipes, then checks the result
 * in live game objects, in stored preferences or on screen. A test starts with StartAtLevel, or
 * with Launch and a prepare step that writes preferences for that start to find. It then usually
 * clears the menu, opens a tab through the shared fixture and acts there. Where a change must be
 * stored and not just shown, the test restarts the game and looks again. Singletons are fetched
 * anew after a restart rather than kept across it.
 */
#include "driver/race_rules.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/debug/choice_list.h"
#include "game/debug/debugger.h"
#include "game/event_face/in_game_event.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/remote/multipliers.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

namespace {

using Debugger::ModuleType;

class DebugPanel : public Journey {
protected:
    // Expects the panel to be closed, since the developer key is what brings it up. The final wait
    // makes sure that the tab's content is there before the caller taps inside it. To change tabs
    // in an open panel, tap the tab's button instead, as PlayPickedLevel does.
    void Open(const std::string& tab) {
        PressKey(KeyCode::Developer);
        Tap("TabButtons/" + tab);
        WaitFor("Tabs/" + tab);
    }

    /// Steps the list forward until it shows the entry.
    void Choose(const std::string& list, const std::string& entry) {
        // The number of options bounds the taps, so an entry that the list lacks ends in the
        // failed assertion below and not in an endless loop.
        const int count = std::ssize(WaitFor(list)->Get<Debugger::ChoiceList>()->Options());
        for (int step = 0; step < count && TextOf(list + "/Value") != entry; ++step) {
            Tap(list + "/Next");
        }
        // A fatal assertion leaves just this helper. The calling test carries on with the failure
        // recorded.
        ASSERT_EQ(TextOf(list + "/Value"), entry);
    }

    void WaitForIdleMenu() { DismissPopUps(); }

    /// With multi-touch on, picks the level of those digits from the level tab and plays it.
    void PlayPickedLevel(int tens, int ones) {
        Open("Modules");
        // A new installation stores multi-touch as off, so one tap turns it on. The tap flips the
        // switch, so a second call on the same profile would turn it off again.
        Tap("MultiTouch/Toggle");
        Tap("TabButtons/Levels");
        // Digit2 holds the tens and Digit3 the ones, both counted up from 0. For level 25, two
        // taps and then five give 10 * 2 + 5.
        for (int step = 0; step < tens; ++step) {
            Tap("Digit2/Up");
        }
        for (int step = 0; step < ones; ++step) {
            Tap("Digit3/Up");
        }
        ASSERT_EQ(Debugger::Debugger::Instance()->LevelIndex(), 10 * tens + ones);
        Tap("Levels/Play");
        WaitForScene("Level-" + std::to_string(10 * tens + ones));
        // The loaded scene is not enough: callers swipe as soon as this returns, and a swipe wins
        // the level while the game is in play.
        WaitUntilPlaying();
    }

    // Reads the number on the screen and not the stored balance, so a counter that fails to
    // refresh is noticed too.
    int GoldShown() { return NumberOf("GoldIndicator/Value"); }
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
    // Nothing is typed into the amount, so the 500 is what the panel offers by itself for this
    // choice. The wait asks for the exact sum, so a counter on its way up does not pass early.
    WaitUntilTrue("the gold counter to rise", [&] { return GoldShown() == before + 500; });
    Restart();
    WaitForIdleMenu();
    EXPECT_EQ(GoldShown(), before + 500);
}

TEST_F(DebugPanel, WipingTheDataLeavesNothingOnTheDeviceButTheMultipliers) {
    StartAtLevel(10);
    WaitForIdleMenu();
    Open("Items");
    Tap("Items/FreeGold");
    // The field already holds the default 0.5 and typing appends to it, so the 5 makes 0.55. That
    // is the middle value expected below, between the untouched 1.0 and 2.0.
    Type("5\n");
    Tap("Items/Validate");
    Tap("Items/Wipe");
    // The wipe asks for a restart by itself. Waiting for that request makes sure the wipe has run
    // before the driver restarts the game.
    WaitUntilTrue("the game to start again", [] { return FrameLoop::IsRestartRequested(); });
    std::vector<std::string> kept;
    // The keys are read between the two runs. After the new start it would be too late, as a new
    // installation stores its module settings again and they would be counted as left over.
    Restart({}, [&kept] { kept = Preferences::Keys(); });
    EXPECT_EQ(kept, std::vector<std::string>{Debugger::Debugger::MULTIPLIERS_KEY}) << "the closing game saved again";
    EXPECT_EQ(Preferences::GetString(Debugger::Debugger::MULTIPLIERS_KEY), "[1.0,0.55,2.0]");
    // The device asks for the player's consent again, as on a new installation.
    WaitFor("GDPRPanel/Consent/Accept");
}

TEST_F(DebugPanel, TheLevelPickerWrapsBelowOneToTheLastLevelStopsAt9999AndPlaysOnlyLevelsThatExist) {
    StartAtLevel(10);
    WaitForIdleMenu();
    Open("Levels");
    const Debugger::Debugger& panel = *Debugger::Debugger::Instance();
    // Looks the button up on each call, so each check sees its present state.
    const auto canPlay = [this] { return WaitFor("Levels/Play")->Get<Button>()->Interactable(); };
    EXPECT_FALSE(canPlay()) << "no level 0";
    // The picker stands at 0 here, so one step down has to come out at the last level and not at
    // -1.
    Tap("Levels/Decrease");
    const int last = UserDataController::Instance()->levelCount;
    EXPECT_EQ(panel.LevelIndex(), last);
    EXPECT_EQ(TextOf("Digit3/Value"), std::to_string(last % 10));
    EXPECT_TRUE(canPlay());
    for (const std::string digit : {"Digit0", "Digit1", "Digit2", "Digit3"}) {
        // Down has to go from 0 round to 9 for this loop to end: a digit that shows 3 takes four
        // taps, by way of 2, 1 and 0.
        while (TextOf(digit + "/Value") != "9") {
            Tap(digit + "/Down");
        }
    }
    EXPECT_EQ(panel.LevelIndex(), 9999);
    EXPECT_FALSE(canPlay()) << "a level that the game does not have";
    // The upper end does not wrap as the lower one does. Both the index and the first digit are
    // checked, so neither may roll over to 0.
    Tap("Levels/Increase");
    EXPECT_EQ(panel.LevelIndex(), 9999);
    EXPECT_EQ(TextOf("Digit0/Value"), "9");
}

TEST_F(DebugPanel, MultipliersOfNothingGoBackToTheirDefaults) {
    StartAtLevel(10);
    WaitForIdleMenu();
    Open("Items");
    for (const std::string field : {"Items/StartingGold", "Items/FreeGold", "Items/FreeCoins"}) {
        Tap(field);
        // Six presses are more than a short default such as 0.5 needs. The surplus ones meet an
        // empty field and must do no harm.
        for (int erased = 0; erased < 6; ++erased) {
            PressKey(KeyCode::Backspace);
        }
        // Two fields get zero and the third a negative number, so both kinds of unusable
        // multiplier are covered.
        Type(field == "Items/FreeCoins" ? "-3\n" : "0\n");
    }
    Tap("Items/Validate");
    // Checks the values that the game works with. The text check after it makes sure that the
    // field shows the restored default too, and not the rejected 0.
    EXPECT_EQ(std::tuple(*Multipliers::startingHCMultiplier, *Multipliers::freeHCSourcesMultiplier,
                         *Multipliers::freeSCSourcesMultiplier),
              std::tuple(1.0f, 0.5f, 2.0f));
    EXPECT_EQ(TextOf("Items/FreeGold/Typed"), "0.5");
}

TEST_F(DebugPanel, ADoubleTapOfTheCornerOpensThePanelAndASingleOneDoesNot) {
    StartAtLevel(10);
    WaitForIdleMenu();
    Tap("DebugOpener");
    // The pause keeps the first two taps from counting as a pair.
    WaitSeconds(1);
    Tap("DebugOpener");
    EXPECT_FALSE(IsVisible("DebugPanel/Panel"));
    // Follows the second tap at once, so these two make the double tap that opens the panel.
    Tap("DebugOpener");
    EXPECT_TRUE(IsVisible("DebugPanel/Panel"));
    // A fresh pair closes the panel. The tap that completed the opening must not count again: if
    // it did, the first tap here would close the panel and the second would open it once more.
    Tap("DebugOpener");
    Tap("DebugOpener");
    EXPECT_FALSE(IsVisible("DebugPanel/Panel"));
}

TEST_F(DebugPanel, APickedLevelLoadsAndATwoFingerSwipeDownWinsIt) {
    StartAtLevel(10);
    WaitForIdleMenu();
    PlayPickedLevel(2, 5);

    const Vec2 centre = Camera::WorldToScreen({0, 0});
    // The same swipe with one finger comes first, and the second of waiting gives a wrong win time
    // to show. The win further down is then due to the second finger.
    SwipeFingers(1, centre, {0, -400});
    WaitSeconds(1);
    EXPECT_FALSE(GameManager::Instance()->IsGameStatusMatch(GameStatus::Success)) << "One finger is no gesture";
    SwipeFingers(2, centre, {0, -400});
    WaitUntilTrue("the level to be won",
                  [] { return GameManager::Instance()->IsGameStatusMatch(GameStatus::Success); });

    // The next one, picked while the win is still being celebrated, puts the celebration away.
    PressKey(KeyCode::Developer);
    // The panel comes back on the Levels tab with 25 still picked, so there is no tab to open and
    // one step of the ones digit gives 26.
    Tap("Digit3/Up");
    Tap("Levels/Play");
    WaitForScene("Level-26");
    WaitUntilPlaying();
    EXPECT_FALSE(IsVisible("SuccessPanel"));
}

TEST_F(DebugPanel, ASwipeThatAGuideInterruptsStillWinsOncePlayGoesOn) {
    StartAtLevel(10);
    WaitForIdleMenu();
    PlayPickedLevel(2, 0);

    // Two fingers go down and move down far enough; a guide shows before they are lifted.
    const Vec2 centre = Camera::WorldToScreen({0, 0});
    const Vec2 second = centre + Vec2(80, 0);
    // The fingers are moved by hand, as the status has to change between the last move and the
    // release, which a single SwipeFingers call leaves no room for.
    Input::QueuePress(centre);
    Input::QueueFingerPress(1, second);
    Step();
    // Ten frames of 40 each add up to 400, the same distance as the swipe that wins in the test
    // above.
    for (int frame = 1; frame <= 10; ++frame) {
        const Vec2 moved(0, -40.0f * static_cast<float>(frame));
        Input::QueueMove(centre + moved);
        Input::QueueFingerMove(1, second + moved);
        Step();
    }
    // The step after this lets the game see the guide while both fingers are still down. Released
    // earlier, they would complete the swipe during play and win at once.
    GameManager::Instance()->SetGameStatus(GameStatus::DisplayingGuide);
    Step();
    Input::QueueFingerRelease(1);
    Input::QueueRelease(centre + Vec2(0, -400));
    WaitSeconds(0.5f);
    EXPECT_FALSE(GameManager::Instance()->IsGameStatusMatch(GameStatus::Success)) << "not while the guide shows";
    // No finger moves from here on, so a win now can come only from the swipe that ended under the
    // guide.
    GameManager::Instance()->SetGameStatus(GameStatus::Playing);
    WaitSeconds(0.2f);
    EXPECT_TRUE(GameManager::Instance()->IsGameStatusMatch(GameStatus::Success)) << "the swipe counts as play goes on";
}

TEST_F(DebugPanel, ALevelPickedDuringTheStartUpIsNotLoadedOverIt) {
    StartAtLevel(10);
    // Waits for the loading scene and not for the menu, because the level has to be picked while
    // start-up is still running.
    WaitForScene(LoadingManager::LOADING_SCENE);
    Open("Levels");
    Tap("Digit2/Up");
    Tap("Levels/Play");
    Tap("Panel/Close");
    WaitForIdleMenu();
    // A player whose own level is 10 has submitted 9, and that must still hold after the pick.
    EXPECT_EQ(UserDataController::Instance()->lastSubmittedLevel, 9)
        << "the start-up went on to the player's own level";
}

TEST_F(DebugPanel, WithTheStarterTutorialOffTheFirstLevelStartsUndimmed) {
    // Asks for the game manager on each call, so the same check works before and after the
    // restart.
    const auto shaded = [] { return GameManager::Instance()->highlightSystem->isShadowMaskActive; };
    StartAtLevel(1);
    WaitForScene("Level-1");
    // Shows first that the shade does come with the tutorial on. Without this, its absence after
    // the restart would prove little.
    WaitUntilTrue("the tutorial's shade", shaded);
    Open("Modules");
    Tap("TutorialManager/Toggle");
    Restart();
    WaitForScene("Level-1");
    WaitUntilPlaying();
    // Gives a tutorial that starts late the time to appear before the checks that there is none.
    WaitSeconds(3);
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition().has_value());
    EXPECT_FALSE(IsVisible("TutorialPanel"));
    EXPECT_FALSE(shaded());
}

/// A first start whose stored switches turn these modules off, and leave the others as a new installation has them.
Driver::Options SwitchedOff(int level, std::vector<ModuleType> modules) {
    // The list is captured by value, because the prepare step runs after this function has
    // returned and its parameter is gone.
    return {.level = level, .prepare = [modules] {
                Debugger::Settings settings;
                for (const ModuleType module : EnumValues<ModuleType>()) {
                    // True means switched on. With only InGameEventSystem in the list, that module
                    // and MultiTouch become false and the others true. MultiTouch stays off
                    // whether listed or not, as on a new installation.
                    settings.Of(module) = module != ModuleType::MultiTouch && !std::ranges::count(modules, module);
                }
                Preferences::SetString(Debugger::Debugger::SETTINGS_KEY, Json::Write(settings));
            }};
}

bool IsAnyEventRunning() {
    // Any state other than Passive counts as running. With no events at all the answer is false.
    return std::ranges::any_of(InGameEvents::InGameEventSystem::Instance()->inGameEvents, [](const auto& event) {
        return event->eventState != InGameEvents::InGameEventState::Passive;
    });
}

TEST_F(DebugPanel, ANewInstallationStoresEveryModuleOnButMultiTouch) {
    StartAtLevel(10);
    WaitForIdleMenu();
    // Reads the stored text itself and not the panel's settings in memory, so the test fails if
    // the defaults are never written.
    const auto stored = Json::TryRead<Debugger::Settings>(Preferences::GetString(Debugger::Debugger::SETTINGS_KEY));
    ASSERT_TRUE(stored);
    Debugger::Settings settings = *stored;
    for (const ModuleType module : EnumValues<ModuleType>()) {
        EXPECT_EQ(settings.Of(module), module != ModuleType::MultiTouch) << EnumName(module);
    }
    EXPECT_FALSE(Input::IsMultiTouchEnabled());
}

TEST_F(DebugPanel, WithEverySwitchOffTheGameRunsWithoutTheServerTheEventsAndTheTutorials) {
    const std::vector<ModuleType> all = EnumValues<ModuleType>();
    // Level 1 is where the starter tutorial would run. The second launch uses level 30 instead, to
    // look at the events and the server.
    Launch(SwitchedOff(1, all));
    WaitForScene("Level-1");
    WaitUntilPlaying();
    WaitSeconds(3);
    EXPECT_FALSE(GameManager::Instance()->highlightSystem->isShadowMaskActive) << "the starter tutorial ran";
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition().has_value());

    // The season pass, which start-up waits for once it is unlocked, never starts either.
    Launch(SwitchedOff(30, all));
    WaitForIdleMenu();
    // Leaves time for a late sign-in or event, so that the checks for their absence mean
    // something.
    WaitSeconds(5);
    EXPECT_FALSE(IsAnyEventRunning());
    EXPECT_FALSE(ZubZorphServices::LoggedOn());
    EXPECT_THAT(Backend().TrackedEvents(), testing::IsEmpty());
}

TEST_F(DebugPanel, WithTheEventsSwitchedOffTheServersCalendarStartsNone) {
    Launch(SwitchedOff(30, {ModuleType::InGameEventSystem}));
    WaitForIdleMenu();
    WaitSeconds(5);
    // Without the sign-in the next check would pass for the wrong reason: no calendar would have
    // come to start an event.
    ASSERT_TRUE(ZubZorphServices::LoggedOn()) << "the calendar comes with the sign-in";
    EXPECT_FALSE(IsAnyEventRunning());
}

TEST_F(DebugPanel, WithTheEventsSwitchedOffAnAnnouncedEventIsNeitherShownNorStarted) {
    // With the events on, each of these is announced as "Ready" at the level; the draw's first run comes with a
    // tutorial.
    const struct {
        int level;
        const char* button;
    } cases[] = {{13, "LuckyDrawButton"}, {22, "ZorphDuelButton"}};
    for (const auto& [level, button] : cases) {
        SCOPED_TRACE(button);
        Launch(SwitchedOff(level, {ModuleType::InGameEventSystem}));
        WaitForIdleMenu();
        WaitSeconds(2);
        EXPECT_FALSE(CanTap(button));
        // Looks a second time after a restart and a win, so the stored switch has to hold through
        // a new start and through the return from a level as well.
        Restart();
        WaitForIdleMenu();
        WinAndReturnToMenu();
        WaitSeconds(2);
        EXPECT_FALSE(CanTap(button));
        EXPECT_FALSE(IsAnyEventRunning());
    }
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
    // The catalog's every entry, the lucky draw too, which has no kind of its own.
    ASSERT_EQ(names.size(), InGameEvents::InGameEventSystem::Instance()->inGameEvents.size());
    ASSERT_TRUE(std::ranges::count(names, "LuckyDraw"));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Ref<InGameEvents::InGameEvent> event = Debugger::Debugger::FindListedEvent(name);
        ASSERT_TRUE(event) << name;
        Open("Events");
        Choose("Events/Event", name);
        Tap("Events/Activate");
        // Activating an event closes the panel by itself. The search for the event's screen must
        // not begin earlier, or the panel covering the menu could be taken for it.
        WaitUntilGone("Tabs/Events");
        // Its first screen, a tutorial or a panel of its own, comes over the menu.
        WaitUntilTrue("the menu", [] { return !LoadingManager::Instance()->isLoadingAnimationActive; });
        // A locked event answers with a message at its button instead.
        const auto ui = event->GetUIController();
        // An event may have no controller. Its message is then empty, and the search below skips
        // an empty message so that it cannot count as shown.
        const std::string message = ui ? ui->GetButtonMessage() : "";
        bool isShown = false;
        // Looks up to 20 times, half a second apart, so for about ten seconds. A play button that
        // cannot be tapped means that something has come over the menu.
        for (int look = 0; look < 20 && !isShown; ++look) {
            WaitSeconds(0.5f);
            isShown = !CanTap("PlayButton") || (!message.empty() && ShowsText(message));
        }
        EXPECT_TRUE(isShown) << "no screen of its own comes over the menu";
        WaitSeconds(0.5f);
        EXPECT_NE(event->eventState, InGameEvents::InGameEventState::Passive);
        // Its first screen goes, and the menu is back home, so that the next event's comes first.
        for (int look = 0; look < 20 && !CanTap("PlayButton"); ++look) {
            if (CanTap("Close")) {
                Tap("Close");
            } else if (CanTap("HomeTab")) {
                Tap("HomeTab");
            }
            WaitSeconds(0.5f);
        }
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
    // Merely opening the tab must not replace the stored country with an entry from the list.
    EXPECT_EQ(Preferences::GetString(PlayerprefKeys::geolocationData), UNLISTED);
    // One step is enough to store the new country; there is no button to confirm it.
    Tap("CountryCode/Next");
    EXPECT_EQ(Preferences::GetString(PlayerprefKeys::geolocationData), R"({"countryCode":"AU"})");
}

} // namespace

#include "engine/platform/device.h"
#include "engine/services/notifications.h"
#include "engine/text/text.h"
#include "game/daily/quests/quest.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/stages/stage_based.h"
#include "game/shop/products/in_app_product.h"
#include "game/shop/purchases/in_app_purchase_controller.h"

namespace {

TEST_F(DebugPanel, TheChosenProductIsBoughtThroughTheStoreAndGrantedAsTheStoreWould) {
    constexpr char PRODUCT[] = "com.zubzorph.gold.1";
    StartAtLevel(10);
    WaitForIdleMenu();
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    const int purchases = InAppPurchaseController::PurchaseCount();
    // Adds up the amounts of all the product's items and expects the sum as gold, so the test
    // suits a product that holds nothing but gold.
    int granted = 0;
    for (const auto& item : InAppPurchaseController::Instance()->GetInAppProductByBundleID(PRODUCT)->GetItems()) {
        granted += item->amount;
    }
    Open("Country");
    Choose("Country/Product", PRODUCT);
    Tap("Country/Buy");
    // The panel's own button just brings up the store's sheet. The purchase goes ahead when it is
    // confirmed there, as it would for a player.
    Tap("StoreSheet/Buy");
    WaitUntilTrue("the gold", [&] { return CurrencySystem::Instance()->GetGoldCount() == gold + granted; });
    EXPECT_EQ(InAppPurchaseController::PurchaseCount(), purchases + 1);
    Restart();
    WaitForIdleMenu();
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + granted) << "the purchase was committed with its gold";
}

TEST_F(DebugPanel, TheQuestsTabScoresAndCompletesTheChosenQuest) {
    StartAtLevel(40);
    WaitForIdleMenu();
    Open("Quests");
    WaitFor("Quests/Area");
    for (const std::string period : {"Weekly", "Daily"}) {
        SCOPED_TRACE(period);
        Choose("Quests/Area/Period", period);
        const auto type = *ParseEnum<Quests::QuestControllerType>(period);
        const auto& quests = QuestSystem::Instance()->GetQuestController(type).Group()->quests;
        // The last quest is taken below, and back() on an empty list would be undefined.
        ASSERT_FALSE(quests.empty());
        const auto ids = WaitFor("Quests/Area/Quest")->Get<Debugger::ChoiceList>()->Options();
        ASSERT_EQ(ids.size(), quests.size()) << "the list holds the period's quests";
        // Holds a share in the quest, so its score can still be read after the taps even if the
        // group changes.
        const std::shared_ptr<Quests::Quest> quest = quests.back();
        Choose("Quests/Area/Quest", quest->id);
        const int before = quest->score;
        Tap("Quests/Area/Increase");
        // The score stops at the target: 3 of 5 becomes 4, while 5 of 5 stays 5.
        EXPECT_EQ(quest->score, std::min(before + 1, quest->target)) << "the field says 1";
        Tap("Quests/Area/Complete");
        EXPECT_EQ(quest->score, quest->target);
    }
}

TEST_F(DebugPanel, TheSystemTabListsTheLanguageAndChecksTheNotifications) {
    StartAtLevel(10);
    WaitForIdleMenu();
    Open("System");
    EXPECT_EQ(WaitFor("System/Language")->Get<Debugger::ChoiceList>()->Options(), std::vector<std::string>{"English"});
    EXPECT_EQ(TextOf("System/Language/Value"), "English");

    ASSERT_TRUE(Preferences::HasKey(PlayerprefKeys::scheduledNotifications));
    Tap("System/Copy");
    EXPECT_EQ(Device::Clipboard(), Preferences::GetString(PlayerprefKeys::scheduledNotifications));
    EXPECT_TRUE(ShowsText("Copied!"));

    // Sets a known starting point, so the answer expected below does not depend on what start-up
    // recorded.
    Service<LocalNotifications>().RecordPermissionStatus(LocalNotifications::Permission::NotRequested);
    Tap("System/ShowStatus");
    // Has to be read straight after the tap: the status arrives later, and until then the text is
    // empty.
    EXPECT_EQ(TextOf("System/PermissionStatus"), "");
    WaitUntilTrue("the status", [this] { return TextOf("System/PermissionStatus") == "NotRequested"; });
    Tap("System/Ask");
    // A device whose settings already let the game notify grants it without asking.
    if (!Service<LocalNotifications>().IsEnabledInSettings()) {
        Tap("PermissionSheet/Allow");
    }
    Tap("System/ShowStatus");
    WaitUntilTrue("the new status", [this] { return TextOf("System/PermissionStatus") == "Allowed"; });
}

TEST_F(DebugPanel, TheTestExceptionsReachTheCrashReports) {
    StartAtLevel(10);
    WaitForIdleMenu();
    Open("System");
    const struct {
        const char* button;
        const char* message;
    } cases[] = {{"SystemException", "This is a test system exception."},
                 {"EngineException", "This is a test engine exception."},
                 {"NullRef", "empty reference"},
                 {"OutOfRange", "array"}};
    for (const auto& [button, message] : cases) {
        SCOPED_TRACE(button);
        Tap(std::string("System/") + button);
        // Each round expects exactly one entry, which works because taking the exceptions also
        // removes them from the log.
        const std::vector<std::string> logged = Log::TakeExceptions();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged.front().find(message), std::string::npos) << logged.front();
    }
}

TEST_F(DebugPanel, TheEventsTabMovesTheSeasonPassOnByItsStagesAndItsKeys) {
    StartAtLevel(40);
    WaitForIdleMenu();
    WinAndReturnToMenu();
    const Ref<InGameEvents::ZudOriv> pass =
        InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::ZudOriv>();
    // A locked pass would make the stage checks below meaningless, so the test stops here.
    ASSERT_FALSE(pass->IsLocked());
    namespace Stage = IStageBasedAdditions;

    Open("Events");
    Tap("Events/Score");
    Type("5\n");
    Tap("Events/PassStage");
    WaitUntilGone("Tabs/Events");
    // The typed 5 names the stage to finish. The keys must equal the sum required up to and
    // including stage 5, which leaves the pass at stage 6.
    EXPECT_EQ(pass->CollectedKeyCount(), Stage::GetCumulativeRequiredScore(*pass, 5)) << "stage 5 is complete";
    EXPECT_EQ(pass->StageIndex(), 6);

    Open("Events");
    // Takes no number: it finishes the stage that the pass is at. From stage 6 the keys rise to
    // the sum for 6 and the index to 7.
    Tap("Events/PassComplete");
    WaitUntilGone("Tabs/Events");
    EXPECT_EQ(pass->CollectedKeyCount(), Stage::GetCumulativeRequiredScore(*pass, 6));
    EXPECT_EQ(pass->StageIndex(), 7);
    WaitSeconds(1);
    EXPECT_EQ(TextOf("ZudOrivBar/Claim"), "Claim") << "the bar is full";
    // The input is back: the bar opens the pass's screen, which has the two finished stages to claim.
    Tap("ZudOrivBar");
    WaitFor("ZudOrivFullScreenPanel/Close");
    Tap("ZudOrivFullScreenPanel/Close");
    WaitUntilGone("ZudOrivFullScreenPanel");

    Open("Events");
    Choose("Events/ScoredEvent", "ZudOriv");
    Tap("Events/Score");
    // The 5 typed earlier is still in the field. Without this press the field would read 52 and
    // not 2.
    PressKey(KeyCode::Backspace);
    Type("2\n");
    const int before = pass->CollectedKeyCount();
    Tap("Events/AddScore");
    EXPECT_EQ(pass->CollectedKeyCount(), before + 2);
}

TEST_F(DebugPanel, TheAdsTabOpensTheMediationScreen) {
    StartAtLevel(10);
    WaitForIdleMenu();
    Open("Ads");
    Tap("Ads/Mediation");
    EXPECT_TRUE(ShowsText("Ad mediation"));
    // The report's text shows that the screen has been filled in and not just opened.
    EXPECT_NE(TextOf("MediationScreen/Frame/Report").find("Network: LocalAds"), std::string::npos);
    Tap("MediationScreen/Frame/Close");
    WaitUntilGone("MediationScreen");
}

} // namespace
