#include "engine/assets/scene_loader.h"
#include "engine/ui/image.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/watery_levels/watery_levels.h"
#include "game/events/offer_path_team/watery_levels/watery_levels_screens.h"
#include "standins/counting_haptics.h"
#include "support/analytics_journey.h"

using namespace InGameEvents;

namespace {

constexpr float PROGRESS_SECONDS = 8;

class WateryLevelsJourney : public AnalyticsJourney {
protected:
    static Ref<WateryLevels> Levels() { return InGameEventSystem::Instance()->GetInGameEvent<WateryLevels>(); }
    float BarFill() { return WaitFor("WateryLevelsPanel/Progress/Fill")->Get<Image>()->FillAmount(); }
    int Island() {
        return WaitFor("WateryLevelsPanel")->Get<WateryLevelsEvent::WateryLevelsPanel>()->CachedIslandIndex();
    }

    /// Whether the first two levels' gifts show as collected, on the bar and on the islands alike.
    std::vector<bool> Collected() {
        std::vector<bool> collected;
        for (int level = 1; level <= 2; ++level) {
            const bool ticked = IsVisible(fmt::format("WateryLevelsPanel/Progress/Mark{}/Tick", level));
            const float island =
                WaitFor("WateryLevelsPanel")->Find(fmt::format("Island{}/Gift", level))->LocalScale().x;
            EXPECT_EQ(ticked, island == 0) << "level " << level;
            collected.push_back(ticked);
        }
        return collected;
    }

    void Begin(Options options = {}) {
        options.level = 16;
        Launch(options);
        PutEventOn(InGameEventType::WateryLevels);
        DismissPopUps();
        ASSERT_EQ(Levels()->eventState, InGameEventState::Active);
    }

    /// From the menu, through the event's button, into its next level.
    std::string Play() {
        if (!IsVisible("WateryLevelsPanel")) {
            Tap("WateryLevelsButton");
        }
        Tap("WateryLevelsPanel/Play");
        WaitUntilTrue("a watery level", [] { return SceneLoader::ActiveName().starts_with("WateryLevel-"); });
        return SceneLoader::ActiveName();
    }

    void WinAndReopen() {
        WinLevel();
        Tap("SuccessPanel/Continue");
        WaitForScene("Menu");
        DismissPopUps();
        Tap("WateryLevelsButton");
        WaitFor("WateryLevelsPanel/Play");
        WaitSeconds(PROGRESS_SECONDS);
    }
};

TEST_F(WateryLevelsJourney, FiveWinsFillTheBarIslandByIslandAndTheNextRunPlaysTheOtherSet) {
    Begin();
    EXPECT_EQ(Play(), "WateryLevel-1");
    WinAndReopen();
    EXPECT_FLOAT_EQ(BarFill(), 0.2f);
    EXPECT_EQ(Island(), 1);
    EXPECT_EQ(Levels()->lastCompletedLevelIndex, 1);
    EXPECT_TRUE(CanPress("WateryLevelsPanel/Play"));
    // The won level's gift is ticked on the bar and gone from its island; the next level's waits on both.
    EXPECT_EQ(Collected(), (std::vector<bool>{true, false}));

    // Browsing stops at the ends of the strip. The phone buzzes at the button's touch, and again as the strip stops.
    const auto& haptics = dynamic_cast<const CountingHaptics&>(Service<Haptics>());
    const int impacts = haptics.ImpactCount();
    Tap("WateryLevelsPanel/Previous");
    WaitSeconds(0.5f);
    EXPECT_EQ(haptics.ImpactCount(), impacts + 2);
    EXPECT_EQ(Island(), 0);
    EXPECT_FALSE(IsVisible("WateryLevelsPanel/Previous"));

    // Opened again with nothing new, the panel stands where the last win left it.
    Tap("WateryLevelsPanel/Close");
    WaitUntilGone("WateryLevelsPanel");
    Tap("WateryLevelsButton");
    WaitFor("WateryLevelsPanel/Play");
    WaitSeconds(0.5f);
    EXPECT_EQ(Island(), 1);
    EXPECT_TRUE(IsVisible("WateryLevelsPanel/Previous"));
    EXPECT_TRUE(IsVisible("WateryLevelsPanel/Next"));
    EXPECT_EQ(Collected(), (std::vector<bool>{true, false}));

    const std::string run = Levels()->StartDateString();
    for (int won = 2; won <= WateryLevels::LEVEL_COUNT; ++won) {
        EXPECT_EQ(Play(), fmt::format("WateryLevel-{}", won));
        WinAndReopen();
    }
    WaitUntilGone("WateryLevelsPanel");
    DismissPopUps();
    EXPECT_EQ(Levels()->eventState, InGameEventState::Passive);
    EXPECT_EQ(Levels()->eventIndex, 1);
    EXPECT_FALSE(IsVisible("WateryLevelsButton"));
    EXPECT_THAT(TrackedData("Play"), testing::AllOf(testing::SizeIs(WateryLevels::LEVEL_COUNT),
                                                    testing::Each(testing::HasSubstr(R"("eventName":"WateryLevels")"))))
        << "each level's water counts as a play";
    WaitSeconds(2);
    EXPECT_THAT(ServiceLog("game-analytics"),
                testing::HasSubstr("design InGameEventComplete:WateryLevels:" + run + " 100.0\n"));

    // The next window, after this one has closed.
    JumpClock(TimeSpan::FromDays(3));
    PutEventOn(InGameEventType::WateryLevels);
    DismissPopUps();
    ASSERT_EQ(Levels()->eventState, InGameEventState::Active);
    EXPECT_EQ(Play(), "WateryLevel-5");
}

TEST_F(WateryLevelsJourney, AWinThatTheGameClosedOnIsShownAtTheNextOpening) {
    Begin();
    Play();
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitForScene("Menu");
    Restart();
    DismissPopUps();
    EXPECT_TRUE(Levels()->showEventPanel);
    Tap("WateryLevelsButton");
    WaitFor("WateryLevelsPanel/Play");
    EXPECT_FLOAT_EQ(BarFill(), 0);
    WaitSeconds(PROGRESS_SECONDS);
    EXPECT_FLOAT_EQ(BarFill(), 0.2f);
    EXPECT_FALSE(Levels()->showEventPanel);
}

TEST_F(WateryLevelsJourney, AWinShownOnThePanelIsNotShownAgainAfterAKill) {
    Options options;
    options.ShowAllThatAPlayerMeets();
    Begin(options);
    Play();
    WinAndReopen();
    EXPECT_FLOAT_EQ(BarFill(), 0.2f);
    KillAndRestart();
    DismissPopUps();
    EXPECT_FALSE(Levels()->showEventPanel);
    Tap("WateryLevelsButton");
    WaitFor("WateryLevelsPanel/Play");
    EXPECT_FLOAT_EQ(BarFill(), 0.2f) << "the bar stands full at once";
    EXPECT_EQ(Island(), 1);
}

// The win is stored with the success, so that a game killed before the level closes keeps it.
TEST_F(WateryLevelsJourney, AWinKilledOnItsSuccessPanelIsKept) {
    Begin();
    Play();
    WinLevel();
    WaitFor("SuccessPanel");
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Levels()->levelIndex, 1);
    // The next opening shows the win, and goes on from there.
    if (!IsVisible("WateryLevelsPanel")) {
        Tap("WateryLevelsButton");
    }
    WaitFor("WateryLevelsPanel/Play");
    WaitSeconds(PROGRESS_SECONDS);
    EXPECT_FLOAT_EQ(BarFill(), 0.2f);
    EXPECT_EQ(Play(), "WateryLevel-2");
}

} // namespace
