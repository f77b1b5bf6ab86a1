/*
 * Launches the game with a prepared profile, plays through loading and checks which scene, panel,
 * balance or stored value comes out. Remote values travel as a JSON file written in a launch's
 * prepare step, so a test has to choose them before it launches, and a changed value needs a new
 * launch. After that a test either drives the screen by node names or asks the game's controllers
 * directly. Restarts within a test keep the profile, which is how the tests tell what was stored
 * from what was merely in memory.
 */
#include "engine/assets/scene_loader.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/services/service.h"
#include "engine/ui/slider.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level_ui/guides/guide_catalog.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/menu/panels/rate_us_controller.h"
#include "game/server/transport/api_constants.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/quality_system.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/startup/time_controller.h"
#include "support/journey.h"

#include <ranges>

namespace {

using RemoteValues = std::map<std::string, std::string>;

class Startup : public Journey {
protected:
    // The file holds just the given map, so a key that a test leaves out is absent from the remote
    // data, not present with a default.
    static void Publish(const RemoteValues& values) {
        Files::Write(Paths::Data() / "remote_config.json", Json::Write(values));
    }

    // The lambda takes its own copy of the values, so it does not depend on the caller's map,
    // which may be a temporary.
    void StartWithRemote(int level, const RemoteValues& values) {
        Launch({.level = level, .prepare = [values] { Publish(values); }});
    }

    // Goes through the singleton, so the currency system must exist already. A condition that is
    // polled during loading has to check the instance first, as the garbage test does.
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
};

TEST_F(Startup, ANewPlayerConsentsOnceAndReachesTheMenuAfterFourLevels) {
    Launch({});
    WaitFor("Consent");
    // Nobody answers the consent for six seconds. The tap that follows finds its button only if
    // loading has not gone on without the player.
    WaitSeconds(6);
    Tap("Accept");
    const Ref<Slider> bar = WaitFor("LoadingBar")->Get<Slider>();
    // Compares with exactly 1, so a bar that stops just short of full fails the test.
    WaitUntilTrue("a full bar", [&] { return bar->Value() == 1; });
    WaitFor("CloudCover/Emblem");
    WaitForScene("Level-1");

    // No level is won yet, so the loop starts again at Level-1. It reaches that scene without
    // tapping Accept, which shows that the consent was kept.
    Restart();
    // The four wins follow one another with no stop at the menu: the next turn of the loop waits
    // straight for the next level's scene.
    for (int level = 1; level <= 4; ++level) {
        WaitForScene(fmt::format("Level-{}", level));
        WinLevel();
    }
    Tap("SuccessPanel/Continue");
    // Read after the fourth level's panel is left, then compared with the number on the menu after
    // a restart, so both the saving and the display are covered.
    const int gold = Gold();
    Restart();
    WaitUntilTrue("level 5 on offer", [&] { return IsVisible("PlayButton") && TextOf("PlayButton") == "Level 5"; });
    EXPECT_EQ(NumberOf("GoldIndicator/Value"), gold);
}

// Looks on both sides of the limit: at 4.8 seconds loading still waits, and at 6.8 it has given up
// and opened the first level. The 2000 gold is the starting amount when no remote multiplier
// arrives.
TEST_F(Startup, ASilentRemoteServiceCostsFiveSeconds) {
    Launch({.level = 1, .prepare = [] { Fault::Set("remote-config-slow", true); }});
    WaitSeconds(4.8f);
    EXPECT_EQ(SceneLoader::ActiveName(), "LoadingScene");
    WaitSeconds(2);
    EXPECT_EQ(SceneLoader::ActiveName(), "Level-1");
    EXPECT_EQ(RemoteDataController::Instance()->remoteDataIssueDetail, "TimeOut");
    EXPECT_EQ(Gold(), 2000);
}

// 2000 starting gold times 1.5 gives 3000. In the second launch the frame rate is not a number,
// and parsing stops there before it reaches the multiplier, so the same 1.5 has no effect and the
// plain 2000 is granted.
TEST_F(Startup, TheStartingGoldFollowsItsMultiplierAndSurvivesAFailedStep) {
    StartWithRemote(1, {{"StartingHCMultiplier", "1.5"}});
    WaitForScene("Level-1");
    EXPECT_EQ(Gold(), 3000);

    StartWithRemote(1, {{"StartingHCMultiplier", "1.5"}, {"TargetFPS", "fast"}});
    WaitForScene("Level-1");
    EXPECT_EQ(RemoteDataController::Instance()->remoteDataIssueDetail, "ParseTargetFPSData");
    EXPECT_EQ(Gold(), 2000);
}

TEST_F(Startup, AForcedUpdateCannotBeClosedAndReturnsOffline) {
    StartWithRemote(5, {{"ForceUpdateVersion", "4.9.0"}});
    Tap("ForceUpdatePanel/Update");
    // Eight seconds after the tap the panel must still hold the player in the loading scene, with
    // its button ready for another press and a single link opened.
    WaitSeconds(8);
    EXPECT_EQ(Device::OpenedLinks().size(), 1u);
    EXPECT_TRUE(CanPress("ForceUpdatePanel/Update"));
    EXPECT_FALSE(IsVisible("ForceUpdatePanel/Close"));
    EXPECT_EQ(SceneLoader::ActiveName(), "LoadingScene");

    // With network and remote service both failing, the demand for an update can come only from
    // what the earlier start stored. The last tap is the check: it needs the panel to be there.
    SetFailing("network", true);
    SetFailing("remote-config", true);
    Restart();
    Tap("ForceUpdatePanel/Update");
}

TEST_F(Startup, GarbageInAnyRemoteKeyLeavesAGameThatPlays) {
    // A key that fails ends the parsing, so the garbage spreads from the last keys to the first.
    const std::vector<std::vector<std::string>> rounds{
        {"TargetFPS"},
        {"UserRankLimitCoefficients"},
        {"AlternateOffers", "Piggy_Bank", "PushNotifications"},
        {"EventTrackingSettings"},
        {"InGameEventRemoteData", "AdRemoteData", "NotificationSystem", "QuestRemoteData",
         "MinLevelToSkipWinAnimation"},
        {"GuidePanelType"},
        {"AutoHighlightLevelsAndIntervals", "ZorphDuelRemoteData", "DailyBonusRemoteData", "StartingHCMultiplier",
         "FreeHCSourcesMultiplier", "FreeSCSourcesMultiplier", "Piggy_Bank_Multiplier", "LevelRemoteDatas",
         "StoreNotificationMinimumLevel", "RateUsRemoteData", "EndGameOffers", "LevelsToShowLevelDetailsPanel",
         "TeamServiceActive", "IntroVideoActive"}};
    // Three kinds of bad value: JSON cut off in the middle, an integer too large for 64 bits, and
    // a well-formed number that is negative.
    for (const std::string garbage : {R"({"levelDatas":[{"lvl":)", "99999999999999999999", "-7"}) {
        // Made anew for each kind of garbage, so the kinds do not mix. Within one kind the map
        // keeps growing: the first launch spoils the keys of the last round, the sixth spoils
        // those of all six.
        RemoteValues values{{"ForceUpdateVersion", "1.x"}};
        for (const auto& keys : std::views::reverse(rounds)) {
            SCOPED_TRACE(keys.front() + " = " + garbage);
            for (const std::string& key : keys) {
                values[key] = garbage;
            }
            StartWithRemote(6, values);
            // The condition is polled from the first moments of loading, when the currency system
            // may not exist yet, hence the check of the instance before the gold is read.
            WaitUntilTrue("the starting gold", [] { return CurrencySystem::Instance() && Gold() == 2000; });
            // A level is played at the two ends of the spread: with only the last round of keys
            // spoiled, and with all of them spoiled. The four launches between stop at the gold
            // check.
            if (keys == rounds.back() || keys == rounds.front()) {
                EnterLevel();
                PlayTurn();
                EXPECT_FALSE(RateUsController::ReadyToShow());
            }
        }
    }
}

// A text that cannot be parsed, such as "{broken", falls back to built-in levels, among which 33
// wins are due. A record that parses but lists no levels means that the question is not asked,
// however many wins there are. A listed 10 is due after nine wins, when level 10 is the next to
// play.
TEST_F(Startup, RateUsAsksAtTheRemoteLevelsAndAtNoneWhenTheRecordHasNone) {
    const struct {
        const char* remote;
        int levelsWon;
        bool isDue;
    } cases[] = {{"", 33, true},    {"{broken", 33, true}, {R"({"rateUsLevels":[10]})", 9, true},
                 {"{}", 33, false}, {"{}", 5000, false},   {R"({"rateUsLevels":[]})", 33, false}};
    for (const auto& [remote, levelsWon, isDue] : cases) {
        SCOPED_TRACE(remote);
        StartWithRemote(5, {{"RateUsRemoteData", remote}});
        WaitUntilTrue("the remote data", [] {
            return RemoteDataController::Instance() && RemoteDataController::Instance()->remoteDataReceived;
        });
        // Set on the running controller once the remote data is in, so a case can stand for 33 or
        // 5000 wins without playing them.
        UserDataController::Instance()->lastSubmittedLevel = levelsWon;
        EXPECT_EQ(RateUsController::ReadyToShow(), isDue) << levelsWon << " won";
    }
}

// The tuning carries a lowest and a highest version. A highest of "5" or "current" includes the
// running game, while "2.0" lies below it and leaves the local levels in use. The variant is the
// part of the code that begins with the asked prefix, without its trailing digit: "A_TestB2" gives
// "TestB". A bare "Test", or one followed by path characters, gives no variant.
TEST_F(Startup, LevelTuningIsTakenForOurVersionOnlyAndItsVariantIsPlain) {
    const struct {
        const char* maxVersion;
        const char* balanceCode;
        RemoteDataState state;
        const char* variant;
    } cases[] = {{"5", "A_TestB2", RemoteDataState::Active, "TestB"},
                 {"current", "Test", RemoteDataState::Active, ""},
                 {"5", "Test/../x", RemoteDataState::Active, ""},
                 {"2.0", "TestB", RemoteDataState::Local, ""}};
    for (const auto& [maxVersion, balanceCode, state, variant] : cases) {
        SCOPED_TRACE(balanceCode);
        const LevelRemoteDatas tuning{.versionDatas = {"1.0", maxVersion}, .balanceCode = balanceCode};
        StartWithRemote(5, {{"LevelRemoteDatas", Json::Write(tuning)}});
        WaitSeconds(0.7f);
        EXPECT_EQ(RemoteDataController::Instance()->levelRemoteDataState, state);
        EXPECT_EQ(RemoteDataController::Instance()->GetTestVariationID("Test"), variant);
        // Tuning is stored only when it was taken. The rejected case runs after three accepted
        // ones, so it also relies on a launch starting without their stored record.
        EXPECT_EQ(QZPlayerPrefs::HasKey(PlayerprefKeys::levelRemoteDatas), state == RemoteDataState::Active);
        EXPECT_EQ(LoadingManager::Instance()->GetLevelSceneName(7), "Level-7");
    }
}

TEST_F(Startup, TheClockCatchesUpAndRunsPauseActionsByPriority) {
    StartAtLevel(ZubZorphAPI::Constants::AUTO_LOGIN_LEVEL + 1);
    WaitForScene("Menu");
    const Ref<TimeController> clock = TimeController::Instance();
    std::string order;
    // Registered as a, c, b with priorities 0, -2, 0. Higher priorities run first and equal ones
    // in the order of registration, which makes "abc". The actions run at the pause and again at
    // the return, so one minimise gives "abcabc".
    for (const auto& [name, priority] : {std::pair{'a', 0}, {'c', -2}, {'b', 0}}) {
        clock->RegisterOnApplicationPauseAction([&order, name](bool) { order += name; }, priority);
    }
    float longestTick = 0;
    // Keeps the longest single tick, because the time away reaches listeners as one large step: 29
    // minutes arrive as about 1740 seconds.
    clock->RegisterListener(clock.Get(), [&](float seconds) { longestTick = std::max(longestTick, seconds); });
    const std::string session = UserDataController::Instance()->sessionData.id;

    Minimise(TimeSpan::FromMinutes(29));
    EXPECT_EQ(order, "abcabc");
    EXPECT_NEAR(longestTick, 29 * 60, 1);
    EXPECT_EQ(UserDataController::Instance()->sessionData.id, session);
    // The session id survives 29 minutes away and changes at 30, so the limit lies between the
    // two.
    Minimise(TimeSpan::FromMinutes(30));
    EXPECT_NE(UserDataController::Instance()->sessionData.id, session);

    Restart(TimeSpan::FromDays(400));
    WaitForScene("Menu");
    // 400 days away are cut to 365, which is 31,536,000 seconds. A float holds that number
    // exactly, so the comparison needs no tolerance.
    EXPECT_EQ(TimeController::Instance()->ElapsedTimeSinceLastSession(), 365.0f * 86400);
    EXPECT_EQ(TimeController::Instance()->isItFirstSessionOfTheDay, true);
}

TEST_F(Startup, TheBackKeyLeavesFromTheMenuButNotFromALevel) {
    StartAtLevel(4);
    WaitUntilPlaying();
    Back();
    // Gives a quit request some frames to show up before the test says that there is none.
    WaitSeconds(0.3f);
    EXPECT_FALSE(FrameLoop::IsQuitRequested());
    EnterScene("Menu");
    Back();
    WaitUntilTrue("the game to quit", FrameLoop::IsQuitRequested, 1);
}

TEST_F(Startup, ASceneChangeThatFailsUncoversTheScreen) {
    StartAtLevel(5);
    EnterScene("Menu");
    const Task change = LoadingManager::Instance()->LoadScene("Nowhere");
    // The task ends by failing, and asking for its result throws the error. The taps below then
    // get through only if the cover over the screen was lifted despite the failure.
    WaitUntilTrue("the failure", [&] { return change.IsDone(); });
    EXPECT_ANY_THROW(change.Result());
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    WaitForScene("Level-5");
}

TEST_F(Startup, ThreeSlowChecksStepTheQualityDownForGood) {
    StartAtLevel(5);
    WaitForScene("Menu");
    // Steps the frame loop directly with frames of a thirtieth of a second, so 25 seconds are 750
    // frames of game time, whatever the speed of the machine.
    const auto runSlowly = [](int seconds) {
        constexpr int SLOW_FPS = 30;
        for (int frame = 0; frame < seconds * SLOW_FPS; ++frame) {
            FrameLoop::Step(1.0f / SLOW_FPS);
        }
    };
    runSlowly(25);
    EXPECT_TRUE(QualitySystem::Instance()->EnableForQualityLevel(QualityLevel::High));
    // Brings the slow time to 45 seconds in total. The step down to Medium is expected between
    // second 25 and second 45, and the restart below must not undo it.
    runSlowly(20);
    EXPECT_TRUE(QualitySystem::Instance()->EnableForQualityLevel(QualityLevel::Medium));
    Restart();
    WaitForScene("Menu");
    EXPECT_TRUE(QualitySystem::Instance()->EnableForQualityLevel(QualityLevel::Medium));
}

// Winning the last authored level turns Normal into Ultimate, where levels repeat. The twentieth
// repeat, from 19 to 20, goes back to Normal if an authored level is left and stays in Ultimate if
// none is. The repeated count is held at 8000: a stored 9000 comes out as 8000.
TEST_F(Startup, WinsLeadThroughTheLevelModes) {
    using enum LevelIndexType;
    const struct {
        int authoredLeft;
        int repeated;
        LevelIndexType before;
        LevelIndexType after;
        int repeatedAfter;
    } cases[] = {{2, 0, Normal, Normal, 0},     {1, 0, Normal, Ultimate, 0},     {1, 18, Ultimate, Ultimate, 19},
                 {1, 19, Ultimate, Normal, 20}, {0, 19, Ultimate, Ultimate, 20}, {1, 9000, Normal, Normal, 8000},
                 {0, 8000, Bonus, Bonus, 8000}};
    StartAtLevel(5);
    WaitForScene("Menu");
    UserDataController& progress = *UserDataController::Instance();
    for (const auto& [authoredLeft, repeated, before, after, repeatedAfter] : cases) {
        SCOPED_TRACE(fmt::format("{} left, {} repeated", authoredLeft, repeated));
        QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, progress.levelCount - authoredLeft);
        QZPlayerPrefs::SetInt(PlayerprefKeys::ultimateModeLevelIndex, repeated);
        progress.SetLevelIndexType(before);
        // Loads the numbers just written to the preferences into the controller. The total is read
        // after this and before the win, so that it can be compared with the total after it.
        progress.SetValues();
        const int played = progress.TotalPlayedLevelsCount();
        progress.IncreaseLastSubmittedLevel();
        EXPECT_EQ(progress.GetLevelIndexType(), after);
        EXPECT_EQ(progress.ultimateModeLevelIndex, repeatedAfter);
        EXPECT_EQ(progress.TotalPlayedLevelsCount(), played + 1);
        // Whatever the mode, the index must point at an authored level, also when the player has
        // won them all.
        EXPECT_LT(progress.levelIndex, progress.levelCount);
    }
}

/// The lines of level error that the game writes while it runs, which the game's own filter would hold back.
class ErrorLines {
public:
    // Both lambdas are in place before the game launches, so lines from the first frame on are
    // caught. The listener writes into this object through its address, so the object has to stay
    // where it was made.
    explicit ErrorLines(Driver& driver) : driver(driver) {
        Log::Listen(&listener, [this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) {
                lines.push_back(line);
            }
        });
        // The loading scene lets only exceptions through from its start on.
        driver.aroundFrame = [](const std::function<void()>& runFrame) {
            // Set again before each frame, so that a stricter filter left by the game in one frame
            // does not hide error lines in the next.
            Log::SetFilter(LogLevel::Error);
            runFrame();
        };
    }
    // Clears the hook instead of putting an earlier one back, so two of these must not overlap on
    // one driver.
    ~ErrorLines() { driver.aroundFrame = nullptr; }

    std::vector<std::string> lines;

private:
    Driver& driver;
    Object listener;
};

// Each part has its own block, so the first collector is gone, and its hook with it, before the
// second is made.
TEST_F(Startup, AnOrdinaryStartLogsNoErrorLine) {
    // A line of level error says that something went wrong: on a start that goes as it should, nothing did.
    {
        SCOPED_TRACE("a new player, to the first board");
        const ErrorLines errors(*this);
        Options options;
        options.ShowAllThatAPlayerMeets();
        Launch(options);
        Tap("Accept");
        WaitForScene("Match3Opening");
        WaitSeconds(5);
        EXPECT_THAT(errors.lines, testing::IsEmpty());
    }
    {
        SCOPED_TRACE("a player at level 40, through the menu and into a level");
        const ErrorLines errors(*this);
        Options options;
        options.ShowAllThatAPlayerMeets();
        options.level = 40;
        Launch(options);
        DismissPopUps();
        WaitSeconds(5);
        Restart();
        DismissPopUps();
        EnterLevel();
        // The first level of a profile finds kinds and states of pieces that have no guide, such as a plain bubble:
        // the guides write each of these on the error log once, as they record it, and nothing else is an error.
        const GuidesData recorded = *Json::TryRead<GuidesData>(QZPlayerPrefs::GetString(PlayerprefKeys::guides));
        std::vector<std::string> guideless;
        std::vector<std::string> others;
        // Splits the lines by their ending: what stands before the ending is the guide's id, and a
        // line with another ending counts as a real error.
        for (const std::string& line : errors.lines) {
            if (line.ends_with(" GUIDE IS NOT AVAILABLE")) {
                guideless.push_back(line.substr(0, line.size() - std::string_view(" GUIDE IS NOT AVAILABLE").size()));
            } else {
                others.push_back(line);
            }
        }
        EXPECT_THAT(others, testing::IsEmpty());
        for (const std::string& id : guideless) {
            // An id may be on the log only if the catalog has no guide for it, it was recorded
            // once, and it was reported once. A guide that exists but was not found would fail
            // here.
            EXPECT_FALSE(GuideCatalog::Instance()->IsGuideAvailable(id)) << id;
            EXPECT_EQ(std::ranges::count(recorded.ids, id), 1) << id;
            EXPECT_EQ(std::ranges::count(guideless, id), 1) << id;
        }
    }
}

} // namespace
