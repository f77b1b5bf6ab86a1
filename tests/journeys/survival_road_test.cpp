#include "driver/ledger.h"
#include "driver/race_rules.h"
#include "engine/assets/phrases.h"
#include "engine/platform/paths.h"
#include "engine/ui/image.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/survival_road/survival_road.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/avatars/avatar_object.h"
#include "support/analytics_journey.h"
#include "support/kill_verdict.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};
constexpr int ROAD_LEVEL = 42;
/// Long enough for the line-up, or for the hop of a step with its falls and counters.
constexpr float ANIMATION_SECONDS = 10;

class SurvivalRoads : public AnalyticsJourney {
protected:
    static Ref<SurvivalRoad> Road() { return InGameEventSystem::Instance()->GetInGameEvent<SurvivalRoad>(); }

    void LaunchRoad() {
        Launch({.level = ROAD_LEVEL + 3, .prepare = [] { RunEventAlone(InGameEventType::SurvivalRoad, ROAD_LEVEL); }});
        DismissPopUps();
    }

    /// Start, the line-up, and the road with its first lesson passed.
    void StartRace() {
        Tap("SurvivalRoadButton");
        Tap("SurvivalRoadPanel/Start");
        WaitFor("SurvivalRoadEntry/Counter/Count");
        EXPECT_EQ(TextOf("SurvivalRoadEntry/Counter/Count"), "1/100");
        WaitSeconds(ANIMATION_SECONDS);
        EXPECT_EQ(TextOf("SurvivalRoadEntry/Counter/Count"), "100/100");
        TapAt(CENTRE);
        WaitFor("SurvivalRoadPage/RoadBar");
        WaitSeconds(0.5f);
        EXPECT_TRUE(ShowsText(Phrases::Get("InGameEvents/SurvivalRoad/Info1"))) << "the road's lesson begins";
        // Each touch brings the next message; the last one stays over the prize once the lesson is over.
        const std::string prize = "Reach the end of the road and share the gold with the last of the 100 players!";
        const std::vector<std::string> next{Phrases::Get("InGameEvents/SurvivalRoad/Info2"), prize, prize};
        for (const std::string& message : next) {
            WaitSeconds(0.5f);
            TapAt(CENTRE);
            WaitSeconds(0.1f);
            EXPECT_TRUE(ShowsText(message)) << message;
        }
        WaitSeconds(0.5f);
    }

    /// The node under which the crowd stands: the platform that it reached.
    std::string CrowdPlatform() { return std::string(WaitFor("SurvivalRoadPage/Crowd")->Parent()->Name()); }
    /// The avatars that fell from the crowd and lie on a platform's picture.
    size_t FallenOn(const std::string& platform) {
        return WaitFor("SurvivalRoadPage/Road/Islands/" + platform + "/Picture")
            ->GetAllInChildren<AvatarObject>(true)
            .size();
    }

    /// Waits out whatever covers the road, such as an advert, and its step.
    void WaitForTheStep() {
        WaitFor("SurvivalRoadPage/RoadBar");
        WaitUntilTrue("the road to take taps again", [this] { return CanPress("SurvivalRoadPage/TapArea"); });
        WaitSeconds(1);
    }

    /// Wins a level for each step, and sees each step but the last counted on the road; stops as the last level is won.
    void WinEveryStep() {
        Tap("SurvivalRoadPage/Close");
        for (int step = 1; step < Road()->StepCount(); ++step) {
            EnterLevel();
            WinLevel();
            Tap("SuccessPanel/Continue");
            WaitForTheStep();
            EXPECT_EQ(TextOf("SurvivalRoadPage/RoadBar/Levels/Count"), std::to_string(step) + "/8");
            TapAt(CENTRE);
            DismissPopUps();
        }
        EnterLevel();
        WinLevel();
    }

    /// Loses the level and gives up its second chances, until the road shows the fall.
    void LoseIntoTheRoad() {
        LoseLevel();
        while (!IsVisible("SurvivalRoadPage/RoadBar")) {
            Tap(IsVisible("PreLevelAdvicePanel") ? "PreLevelAdvicePanel/Close" : "ContinuePanel/Close");
            WaitSeconds(1);
        }
    }

    void PlayFromTheRoad() {
        Tap("SurvivalRoadPage/Action");
        Tap("LevelDetailsPanel/Play");
    }
};

TEST_F(SurvivalRoads, AnAnnouncedRoadIsLockedAndItsIntroductionShowsTheGrandPrize) {
    Launch({.level = ROAD_LEVEL, .prepare = [] { RunEventAlone(InGameEventType::SurvivalRoad, ROAD_LEVEL); }});
    DismissPopUps();
    EXPECT_TRUE(IsVisible("SurvivalRoadButton/Lock"));
    Tap("SurvivalRoadButton");
    EXPECT_GT(NumberOf("SurvivalRoadIntroduction/Header/Prize/Amount"), 0);
    EXPECT_FALSE(IsVisible("SurvivalRoadPanel"));
}

// A first run that its button announces is the player's to pick, also while a member listed before it in its group
// still waits for its own level and holds the group's turns up.
TEST_F(SurvivalRoads, AnAnnouncedRoadStartsFromItsButtonWhileAnEarlierEventOfItsGroupWaits) {
    Launch({.level = ROAD_LEVEL + 3, .prepare = [] {
                RunEventsInTurn({{InGameEventType::StreakPath, 70}, {InGameEventType::SurvivalRoad, ROAD_LEVEL}});
            }});
    DismissPopUps();
    ASSERT_EQ(Road()->eventState, InGameEventState::Passive) << "the road waits for its turn";
    EXPECT_EQ(TextOf("SurvivalRoadButton/Timer"), "Ready");
    Tap("SurvivalRoadButton");
    WaitFor("SurvivalRoadPanel/Start");
    EXPECT_EQ(Road()->eventState, InGameEventState::Active);
    EXPECT_FALSE(ShowsText(Phrases::Get("CheckYourConnection")));
}

// Without the server's time the road does not start: the warning floats up and Start can be pressed again.
TEST_F(SurvivalRoads, AStartThatCannotReachTheServerWarnsAndLeavesThePopUpReadyForAnotherTry) {
    LaunchRoad();
    Tap("SurvivalRoadButton");
    WaitFor("SurvivalRoadPanel/Start");
    SetFailing("server", true);
    Tap("SurvivalRoadPanel/Start");
    WaitSeconds(2);
    EXPECT_TRUE(ShowsText(Phrases::Get("ConnectionError")));
    EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::ReadyToStart);
    EXPECT_TRUE(IsVisible("SurvivalRoadPanel"));
    EXPECT_FALSE(IsVisible("SurvivalRoadPanel/Start/Spinner"));
    EXPECT_EQ(TextOf("SurvivalRoadPanel/Start/Label"), "Start");
    EXPECT_FALSE(IsVisible("SurvivalRoadEntry"));
    SetFailing("server", false);
    Tap("SurvivalRoadPanel/Start");
    WaitFor("SurvivalRoadEntry/Counter/Count");
    EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::Active);
}

TEST_F(SurvivalRoads, AWinHopsTheCrowdOnAStepAndThinsTheField) {
    LaunchRoad();
    StartRace();
    EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::Active);
    EXPECT_EQ(TextOf("SurvivalRoadPage/RoadBar/Levels/Count"), "0/8");
    EXPECT_EQ(TextOf("SurvivalRoadPage/RoadBar/Players/Count"), "100/100");
    EXPECT_EQ(CrowdPlatform(), "P0");
    EXPECT_TRUE(Road()->FullScreenPanelTutorialSeen());

    // After the road's lesson the level takes the player's moves.
    PlayFromTheRoad();
    PlayTurn();
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitForTheStep();
    const int left = Road()->RemainingRacerCount() + 1;
    EXPECT_EQ(Road()->CurrentStepIndex(), 1);
    EXPECT_LT(left, 100);
    EXPECT_EQ(TextOf("SurvivalRoadPage/RoadBar/Levels/Count"), "1/8");
    EXPECT_EQ(TextOf("SurvivalRoadPage/RoadBar/Players/Count"), std::to_string(left) + "/100");
    EXPECT_EQ(CrowdPlatform(), "P1");
    EXPECT_EQ(Road()->SurvivalRoadRacers().size(), 26u) << "the bots shown at the first step";
    EXPECT_GT(FallenOn("P1"), 0u) << "the fallen end on the platform that the crowd jumped to";
    EXPECT_EQ(FallenOn("P0"), 0u);
    for (const Ref<AvatarObject>& fallen :
         WaitFor("SurvivalRoadPage/Road/Islands/P1/Picture")->GetAllInChildren<AvatarObject>(true)) {
        EXPECT_EQ(fallen->Avatar()->node->Get<Image>()->Alpha(), 0) << "a fallen avatar fades away";
    }

    // In the level a tap goes on to the menu, where the screen does not play the same step again.
    TapAt(CENTRE);
    DismissPopUps();
    Tap("SurvivalRoadButton");
    WaitFor("SurvivalRoadPage/RoadBar");
    WaitSeconds(1);
    EXPECT_EQ(TextOf("SurvivalRoadPage/RoadBar/Players/Count"), std::to_string(left) + "/100");
    EXPECT_EQ(CrowdPlatform(), "P1");
    // The crowd is made anew of the pooled avatars, those that faded as they fell among them, all in full view.
    const auto crowd = WaitFor("SurvivalRoadPage/Crowd")->GetAllInChildren<AvatarObject>();
    EXPECT_EQ(crowd.size(), Road()->SurvivalRoadRacers().size());
    for (const Ref<AvatarObject>& avatar : crowd) {
        EXPECT_EQ(avatar->Avatar()->node->Get<Image>()->Alpha(), 1);
    }
    EXPECT_FALSE(ShowsText(Phrases::Get("InGameEvents/SurvivalRoad/Info1"))) << "the lesson comes once";
    Tap("SurvivalRoadPage/Close");
    WaitUntilGone("SurvivalRoadPage");
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
}

TEST_F(SurvivalRoads, ALossDropsThePlayerAndTheNextRaceLinesUpHalfAnHourLater) {
    LaunchRoad();
    StartRace();
    PlayFromTheRoad();
    LoseIntoTheRoad();
    EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::WaitingForNewRace);
    WaitSeconds(ANIMATION_SECONDS);
    EXPECT_EQ(TextOf("SurvivalRoadPage/RoadBar/Description"), "You fell off! Try again in the next race.");
    EXPECT_EQ(TextOf("SurvivalRoadPage/RoadBar/Levels/Count"), "0/8") << "a loss passes no step";
    // The player's avatar fell with the others, and hangs no longer on the platform it left.
    EXPECT_NE(WaitFor("SurvivalRoadPage/Crowd")->Parent()->Name(), "P0");
    // The road closes at a tap, and the level's own panels after a loss follow.
    TapAt(CENTRE);
    for (int tap = 0; tap < 6 && !CanTap("LevelDetailsPanel/Close"); ++tap) {
        WaitSeconds(1);
        IsVisible("PreLevelAdvicePanel") ? Tap("PreLevelAdvicePanel/Close") : TapAt(CENTRE);
    }
    Tap("LevelDetailsPanel/Close");
    WaitForScene("Menu");
    DismissPopUps();
    EXPECT_FALSE(IsVisible("SurvivalRoadButton")) << "the button waits out the half hour";
    // A level lost while the road waits changes nothing on it, and the road, shown once for the fall, stays away.
    EnterLevel();
    LoseLevel();
    for (int tap = 0; tap < 8 && !CanTap("LevelDetailsPanel/Close"); ++tap) {
        EXPECT_FALSE(IsVisible("SurvivalRoadPage/RoadBar"));
        Tap(IsVisible("PreLevelAdvicePanel") ? "PreLevelAdvicePanel/Close" : "ContinuePanel/Close");
        WaitSeconds(1);
    }
    EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::WaitingForNewRace);
    EXPECT_EQ(Road()->TryCount(), 1);
    Tap("LevelDetailsPanel/Close");
    WaitForScene("Menu");
    DismissPopUps();

    Minimise(TimeSpan::FromMinutes(31));
    WaitSeconds(2);
    EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::ReadyToStart);
    EXPECT_EQ(Road()->RemainingRacerCount(), 99);
    EXPECT_EQ(Road()->TryCount(), 1);
    WinAndReturnToMenu();
    Tap("SurvivalRoadButton");
    EXPECT_EQ(TextOf("SurvivalRoadPanel/Start/Label"), "Start") << "the next race is offered";
}

TEST_F(SurvivalRoads, ALossLeadsToAnotherRaceOnlyWithMoreThanHalfAnHourOfTheWindowLeft) {
    // Minutes left of the window as the race stretched it, fifteen beyond the window's own end.
    for (const int minutesLeft : {40, 50}) {
        SCOPED_TRACE(fmt::format("{} minutes left", minutesLeft));
        LaunchRoad();
        StartRace();
        ASSERT_TRUE(Road()->DefaultFinishDateTime().has_value());
        EXPECT_EQ(Road()->finishDateTime, *Road()->DefaultFinishDateTime() + TimeSpan::FromMinutes(15));
        PlayFromTheRoad();
        Road()->remaningSeconds = minutesLeft * 60;
        LoseLevel();
        // The run ends as the player gives the level up.
        for (int tap = 0; tap < 6 && Road()->RaceState() == SurvivalRoadRaceState::Active; ++tap) {
            Tap(IsVisible("PreLevelAdvicePanel") ? "PreLevelAdvicePanel/Close" : "ContinuePanel/Close");
            WaitSeconds(1);
        }
        if (minutesLeft == 40) {
            EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::Passive);
            EXPECT_EQ(Road()->eventState, InGameEventState::Completed);
        } else {
            EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::WaitingForNewRace);
            EXPECT_EQ(Road()->eventState, InGameEventState::Active);
            // The quarter hour that the race borrowed goes back, besides the seconds that the level took.
            EXPECT_LE(Road()->remaningSeconds, (minutesLeft - 15) * 60);
            EXPECT_GT(Road()->remaningSeconds, (minutesLeft - 16) * 60);
            EXPECT_EQ(Road()->finishDateTime, *Road()->DefaultFinishDateTime());
        }
    }
}

TEST_F(SurvivalRoads, AGameKilledInALevelOfTheRoadEndsTheRunAndWaitsForTheNext) {
    LaunchRoad();
    StartRace();
    PlayFromTheRoad();
    WaitUntilPlaying();
    KillAndRestart(TimeSpan::FromMinutes(1));
    WaitForScene("Menu");
    WaitSeconds(1);
    // A level left unfinished is a lost one: the run is over, and the next race is half an hour away.
    EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::WaitingForNewRace);
    EXPECT_GT(Road()->RemainingTimeForNewRace(), 1700);
    EXPECT_LE(Road()->RemainingTimeForNewRace(), 1800);
    ASSERT_TRUE(Road()->DefaultFinishDateTime().has_value());
    EXPECT_EQ(Road()->finishDateTime, *Road()->DefaultFinishDateTime()) << "the borrowed quarter hour goes back";
    EXPECT_EQ(Road()->CurrentStepIndex(), 0);
}

TEST_F(SurvivalRoads, TheLastStepSharesTheGoldInTens) {
    LaunchRoad();
    StartRace();
    WinEveryStep();
    Tap("SuccessPanel/Continue");
    WaitFor("SurvivalRoadPage/RoadBar");
    // The level's own coins have come with the win; the road's share comes as its reward opens.
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::Finished);
    WaitFor("SurvivalRoadReward/Sharing/Text");
    WaitSeconds(ANIMATION_SECONDS);
    const int share = CurrencySystem::Instance()->GetGoldCount() - gold;
    EXPECT_GT(share, 0);
    EXPECT_EQ(share % 10, 0) << share;
    EXPECT_FALSE(IsVisible("SurvivalRoadPage/Safe/Body/Hint")) << "the reward's own hint is the only one";
    EXPECT_EQ(TextOf("SurvivalRoadReward/Sharing/Text"),
              "Shared with " + std::to_string(Road()->RemainingRacerCount() - 1) + " other survivors");
    TapAt(CENTRE);
    WaitSeconds(2);
    TapAt(CENTRE);
    DismissPopUps();
    EXPECT_EQ(Road()->eventState, InGameEventState::Passive) << "the road ends with its gold";
    EXPECT_FALSE(IsVisible("SurvivalRoadButton"));
    EXPECT_TRUE(CanPress("PlayButton")) << "the menu takes taps again";
    // The end reports the steps passed and the races run, a moment after the road closed.
    WaitSeconds(2.5f);
    const std::vector<Value> ends = TrackedFor("Complete", "SurvivalRoad");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["step"].AsInt(), 8);
    EXPECT_EQ(ends[0]["restartInPeriod"].AsInt(), 1);
}

TEST_F(SurvivalRoads, AFinishedRoadKeepsItsShareForTheNextStart) {
    LaunchRoad();
    StartRace();
    WinEveryStep();
    ASSERT_EQ(Road()->RaceState(), SurvivalRoadRaceState::Finished);
    // The game closes before the road shows the share. The road's record is read as the events are restored, before
    // anything judges or saves the road, so the finished run and its share are still there.
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    Restart();
    WaitForScene("Menu");
    EXPECT_EQ(Road()->eventState, InGameEventState::Completed);
    EXPECT_EQ(Road()->RaceState(), SurvivalRoadRaceState::Finished);
    // The road comes up by itself with the share.
    WaitFor("SurvivalRoadReward/Sharing/Text");
    WaitSeconds(ANIMATION_SECONDS);
    const int share = CurrencySystem::Instance()->GetGoldCount() - gold;
    EXPECT_GT(share, 0) << "the share is paid after the restart";
    EXPECT_EQ(share % 10, 0) << share;
}

// A race lost at its first step leaves the step on the road while the next race waits half an hour; once the wait
// has run out, the road's next tick lines the next race up from the start. A kill just then lets the next start bring
// that tick: the lost race's step holds nothing that a kill could lose.
TEST_F(SurvivalRoads, AKillAsTheWaitForTheNextRaceRunsOutLosesNothing) {
    LaunchRoad();
    StartRace();
    PlayFromTheRoad();
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitForTheStep();
    ASSERT_EQ(Road()->CurrentStepIndex(), 1);
    TapAt(CENTRE);
    DismissPopUps();
    EnterLevel();
    LoseIntoTheRoad();
    ASSERT_EQ(Road()->RaceState(), SurvivalRoadRaceState::WaitingForNewRace);
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();

    Minimise(TimeSpan::FromMinutes(31));
    Step();
    ASSERT_EQ(Road()->RaceState(), SurvivalRoadRaceState::WaitingForNewRace);
    ASSERT_EQ(Road()->TimerSeconds(), 0);
    ASSERT_EQ(Road()->CurrentStepIndex(), 1);

    ExpectARestartAfterAKillToKeepTheCommit(*this, file);
    WaitUntilTrue("the next race lined up", [] { return Road()->RaceState() == SurvivalRoadRaceState::ReadyToStart; });
    EXPECT_EQ(Road()->CurrentStepIndex(), 0);
}

} // namespace
