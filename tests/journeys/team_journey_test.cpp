#include "driver/ledger.h"
#include "driver/race_rules.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "engine/text/text.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/events/offer_path_team/team_journey/team_journey_screens.h"
#include "game/events/offer_path_team/team_journey/team_journey_service.h"
#include "game/events/offer_path_team/team_journey/team_progress_field.h"
#include "game/level/content/level_manager.h"
#include "game/server/services/team_service.h"
#include "support/analytics_journey.h"
#include "support/kill_verdict.h"

#include <gmock/gmock.h>

using namespace InGameEvents;

namespace {

/// A hard level, which earns its team three points.
constexpr int HARD_LEVEL = 24;
constexpr Vec2 ANYWHERE{576, 1024};
constexpr int MAX_TAPS = 10;
/// More than a simulated team-mate earns in a day: its most, 11 levels a day, and half as many again.
constexpr int LEADING_POINTS = 17;
constexpr int MOST_WINS = 14;
constexpr char PAGE[] = "TeamJourneyFullScreenPanel/Safe/Body";

class TeamJourneyJourney : public AnalyticsJourney {
protected:
    static Ref<TeamJourney> Event() { return InGameEventSystem::Instance()->GetInGameEvent<TeamJourney>(); }
    static std::string In(const char* path) { return std::string(PAGE) + "/" + path; }

    void Begin(int days = 3) {
        Launch({.level = HARD_LEVEL, .prepare = [] { RunEventAlone(InGameEventType::TeamJourney, HARD_LEVEL - 4); }});
        PutEventOn(InGameEventType::TeamJourney, days);
        DismissPopUps();
    }

    void JoinTheFirstTeamFromTheTab() {
        Tap("TeamPage/Content/Info/Card/Join");
        Tap("TeamRow/View");
        Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
        if (IsVisible("UsernamePanel/Confirm")) {
            Tap("UsernamePanel/Confirm");
        }
        WaitUntilGone("TeamDetailsPanel");
        Tap("HomeTab");
        DismissPopUps();
    }

    /// Through the journey's panel, which sends a teamless player to the team tab.
    void JoinFromTheJourney() {
        Tap("TeamJourneyButton");
        Tap("TeamJourneyPanel/Action");
        JoinTheFirstTeamFromTheTab();
    }

    void LeaveTheTeam() {
        Tap("TeamTab");
        Tap("TeamPage/Content/MyTeam/Header/Details");
        Tap("TeamDetailsPanel/Safe/Body/Content/Card/Leave");
        Tap("LeaveTeamPanel/Leave");
        WaitUntilGone("TeamDetailsPanel");
        Tap("HomeTab");
        DismissPopUps();
    }

    /// The page, once its rows have come from the server.
    Ref<TeamJourneyEvent::TeamJourneyFullScreenPanel> OpenPage() {
        Tap("TeamJourneyButton");
        if (IsVisible("TeamJourneyPanel/Action")) {
            Tap("TeamJourneyPanel/Action");
        }
        WaitFor(In("List/Rows"));
        WaitSeconds(1);
        return Event()->TeamJourneyFullScreenPanel().As<TeamJourneyEvent::TeamJourneyFullScreenPanel>();
    }

    static std::string OwnRowScore(const TeamJourneyEvent::TeamJourneyFullScreenPanel& page) {
        for (const auto& row : page.Rows()) {
            if (row->node->IsActiveSelf() && row->IsCurrentPlayer()) {
                return row->ContentPanel()->Find("Score/Value")->Get<Text>()->GetText();
            }
        }
        return "no row of the player";
    }

    static int GoldIn(const Gifts::Gift& gift) {
        int gold = 0;
        for (const auto& item : gift.consumableItems) {
            gold += item->giftType == Gifts::ConsumableItemType::Gold ? item->amount : 0;
        }
        return gold;
    }

    void CollectEveryGift() {
        for (int tap = 0; tap < MAX_TAPS && IsVisible("Loose/TapToClaim"); ++tap) {
            TapAt(ANYWHERE);
            WaitSeconds(0.75f);
        }
    }
};

// The three steps of the introduction read at one size, the longest one's, whatever their lengths.
TEST_F(TeamJourneyJourney, TheIntroductionsStepsShareOneSize) {
    Begin();
    Tap("TeamJourneyButton");
    std::vector<float> sizes;
    for (const std::string step : {"Step1", "Step2", "Step3"}) {
        sizes.push_back(WaitFor("TeamJourneyPanel/" + step + "/Text")->Get<Text>()->Layout().fontSize);
    }
    EXPECT_THAT(sizes, testing::Each(testing::FloatEq(sizes.front())));
}

TEST_F(TeamJourneyJourney, ATeamlessPlayerIsSentToTheTeamTabAndAHardWinCountsThreeForTheTeam) {
    Begin();
    Tap("TeamJourneyButton");
    EXPECT_EQ(TextOf("TeamJourneyPanel/Action/Label"), "Join a Team");
    Tap("TeamJourneyPanel/Action");
    WaitFor("TeamPage/Content/Info/Card/Join");
    JoinTheFirstTeamFromTheTab();
    // The page's first post of the contribution counts as the run's first play.
    OpenPage();
    EXPECT_EQ(Event()->JourneyData().syncedUserScore, 0);
    EXPECT_EQ(TrackedFor("Play", "TeamJourney").size(), 1u);
    Tap("TeamJourneyFullScreenPanel/Close");
    DismissPopUps();

    EnterLevel();
    ASSERT_EQ(LevelManager::Instance()->RewardMultiplier(), 3) << "level 24 is a hard one";
    WinLevel();
    Tap("SuccessPanel/Continue");
    DismissPopUps();
    EXPECT_EQ(Event()->JourneyData().userScore, 3);
    const auto page = OpenPage();
    EXPECT_EQ(OwnRowScore(*page), "3");
    EXPECT_EQ(Event()->JourneyData().syncedUserScore, 3) << "the server has the win";
    EXPECT_EQ(Tracked("TeamJourneyDirectsToTheTeamsPage").size(), 1u);
    EXPECT_EQ(TrackedFor("Play", "TeamJourney").size(), 1u) << "from the first opening only";
}

TEST_F(TeamJourneyJourney, AMembersFirstLookOnlyStartsTheJourneyAndLaterLooksMayBeClosed) {
    Launch({.level = HARD_LEVEL, .prepare = [] { RunEventAlone(InGameEventType::TeamJourney, HARD_LEVEL - 4); }});
    DismissPopUps();
    Tap("TeamTab");
    JoinTheFirstTeamFromTheTab();
    PutEventOn(InGameEventType::TeamJourney);
    DismissPopUps();
    ASSERT_EQ(Event()->eventIndex, 0);
    ASSERT_TRUE(Event()->isReadyToActivation);
    Tap("TeamJourneyButton");
    WaitFor("TeamJourneyPanel/Action");
    WaitSeconds(0.5f);
    EXPECT_EQ(TextOf("TeamJourneyPanel/Action/Label"), "Start");
    EXPECT_FALSE(IsVisible("TeamJourneyPanel/Close")) << "the first look of a member offers only the start";
    Tap("TeamJourneyPanel/Action");
    WaitFor(In("List/Rows"));

    // Opened again as the page's explanation, the panel goes on and can be closed.
    Tap("TeamJourneyFullScreenPanel/Safe/Body/Info");
    WaitFor("TeamJourneyPanel/Action");
    WaitSeconds(0.5f);
    EXPECT_EQ(TextOf("TeamJourneyPanel/Action/Label"), "Continue");
    EXPECT_TRUE(CanPress("TeamJourneyPanel/Close"));
}

TEST_F(TeamJourneyJourney, LeavingTheTeamRestartsARunNothingWasCountedInAndEndsOneThatWas) {
    Begin();
    const int run = Event()->eventIndex;
    JoinFromTheJourney();
    LeaveTheTeam();
    EXPECT_EQ(Event()->eventState, InGameEventState::Active) << "nothing of the player's was counted";
    EXPECT_EQ(Event()->eventIndex, run);

    // Back among the teams to browse, the player joins one again.
    Tap("TeamTab");
    Tap("TeamRow/View");
    Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
    WaitUntilGone("TeamDetailsPanel");
    Tap("HomeTab");
    DismissPopUps();
    WinAndReturnToMenu();
    OpenPage();
    ASSERT_EQ(Event()->JourneyData().syncedUserScore, 3);
    Tap("TeamJourneyFullScreenPanel/Close");
    DismissPopUps();
    LeaveTheTeam();
    EXPECT_EQ(Event()->eventState, InGameEventState::Passive);
    EXPECT_EQ(Event()->eventIndex, run + 1);
    EXPECT_FALSE(IsVisible("TeamJourneyButton"));
}

// What the server accepted of a win is kept with the win: it decides whether leaving the team ends the run.
TEST_F(TeamJourneyJourney, TheServersAcceptanceOfAWinOutlivesAKill) {
    Begin();
    JoinFromTheJourney();
    EnterLevel();
    WinLevel();
    WaitFor("SuccessPanel");
    WaitUntilTrue("the server's answer", [] { return Event()->JourneyData().syncedUserScore == 3; });
    WaitSeconds(0.1f);

    KillAndRestart();
    WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    EXPECT_EQ(Event()->JourneyData().userScore, 3);
    EXPECT_EQ(Event()->JourneyData().syncedUserScore, 3);
}

// The service asks the manager for the journey once and keeps it: a call made after the manager let the event go is
// still sent, for the run it found.
TEST_F(TeamJourneyJourney, TheServiceKeepsTheJourneyItFoundFirst) {
    Begin();
    JoinFromTheJourney();
    auto& service = ZubZorphServices::TeamJourneyService();
    const Ref<TeamJourney> journey = Event();
    const std::optional<int> team = ZubZorphServices::TeamService().TeamID();
    ASSERT_TRUE(team.has_value());
    const auto ask = [&] {
        auto call = service.GetTeamScore(*team);
        WaitUntilTrue("the answer", [&] { return call.IsDone(); });
        return call.Result();
    };
    ASSERT_TRUE(ask().Success());

    DestroyComponentImmediate(InGameEventSystem::Instance());
    ASSERT_TRUE(journey) << "the event outlives its manager";
    const auto answer = ask();
    EXPECT_TRUE(answer.Success()) << answer.error->message;
    EXPECT_EQ(service.GetSyncMode(), SyncMode::Success);
}

// A run whose points the server never confirmed starts again when the player leaves the team, and a kill after that
// must not bring the old run back with its points: the player would be paid for a run they gave up.
TEST_F(TeamJourneyJourney, ARunRestartedByLeavingTheTeamStaysRestartedAfterAKill) {
    Begin();
    JoinFromTheJourney();
    OpenPage();
    ASSERT_EQ(Event()->JourneyData().syncedUserScore, 0);
    Tap("TeamJourneyFullScreenPanel/Close");
    DismissPopUps();
    SetFailing("network", true);
    WinAndReturnToMenu();
    SetFailing("network", false);
    ASSERT_EQ(Event()->JourneyData().userScore, 3);
    ASSERT_EQ(Event()->JourneyData().syncedUserScore, 0) << "the post of the win failed";

    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();
    LeaveTheTeam();
    ASSERT_EQ(Event()->eventState, InGameEventState::Active);
    ASSERT_EQ(Event()->JourneyData().userScore, 0) << "the run begins again";
    ASSERT_TRUE(Preferences::Save());
    const std::vector<std::string> committed = Ledger(file).Committable();
    ASSERT_EQ(committed.size(), 1u);

    KillAndRestart();
    WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    EXPECT_EQ(Event()->JourneyData().userScore, 0);
    EXPECT_TRUE(Holdings::Now()->Keeps(committed.front()))
        << "Lost or doubled: " << Holdings::Now()->Describe() << "\nCommitted: " << committed.front();
}

TEST_F(TeamJourneyJourney, AfterALevelATeamlessPlayerIsInvitedOnceAndMayCloseTheInvitation) {
    Begin();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    // The invitation comes at a visit of the menu after a level, once nothing else invites or moves on before it.
    constexpr int MOST_VISITS = 3;
    const auto isInvited = [this] {
        WaitSeconds(6);
        return IsVisible("TeamJourneyPanel/Action");
    };
    for (int visit = 0; visit < MOST_VISITS && !isInvited(); ++visit) {
        DismissPopUps();
        LoseAndGoHome();
    }
    WaitFor("TeamJourneyPanel/Action");
    EXPECT_EQ(TextOf("TeamJourneyPanel/Action/Label"), "Join a Team");
    // Without a team there is nothing to start: the invitation is left like any panel, back to the menu.
    Tap("TeamJourneyPanel/Close");
    WaitUntilGone("TeamJourneyPanel");
    DismissPopUps();
    EXPECT_TRUE(CanPress("PlayButton"));

    Tap("TeamJourneyButton");
    EXPECT_EQ(TextOf("TeamJourneyPanel/Action/Label"), "Join a Team");
    Tap("TeamJourneyPanel/Action");
    WaitFor("TeamPage/Content/Info/Card/Join");
    Tap("HomeTab");
    DismissPopUps();

    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    DismissPopUps();
    EXPECT_FALSE(IsVisible("TeamPage/Content/Info/Card/Join")) << "the invitation came once";
    EXPECT_EQ(Event()->JourneyData().userScore, 0) << "a player without a team earns nothing";
}

TEST_F(TeamJourneyJourney, TheEndGivesTheRankGiftThenTheParticipationGiftAndTakesTheButtonAway) {
    // A journey of a day, in which no team-mate plays more than 16 levels: wins worth more lead the team.
    Begin(1);
    JoinFromTheJourney();
    for (int win = 0; win < MOST_WINS && Event()->JourneyData().userScore < LEADING_POINTS; ++win) {
        WinAndReturnToMenu();
    }
    ASSERT_GE(Event()->JourneyData().userScore, LEADING_POINTS);
    OpenPage();

    Minimise(TimeSpan::FromDays(2));
    WaitFor(In("BottomBar/Action"));
    ASSERT_EQ(Event()->eventState, InGameEventState::Completed);
    ASSERT_EQ(Event()->GetPlayerRank(), 0) << "the final rows hold the player's own, first";
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    const auto& endGifts = Event()->JourneyData().claimableGifts;
    ASSERT_EQ(endGifts.size(), 2u);
    const int rankGold = GoldIn(*Event()->JourneyStages().rankGifts.front());
    const int participationGold = GoldIn(*endGifts[1]);
    ASSERT_GT(participationGold, 0) << "every contributor has a participation gift";
    EXPECT_GE(GoldIn(*endGifts[0]), rankGold) << "the first rank's gift comes with the chests left unopened";
    // A chest the team reached and the player left closed still shines, but waits for the end's claim.
    WaitSeconds(1);
    int reached = 0;
    for (int stage = 0; stage < Event()->StageCount(); ++stage) {
        if (!IStageBasedAdditions::IsStageCompleted(*Event(), stage)) {
            continue;
        }
        ++reached;
        const std::string chest = In(fmt::format("Progress/Bar/Chest{}", stage + 1).c_str());
        EXPECT_TRUE(IsVisible(chest + "/Shine")) << stage;
        EXPECT_TRUE(IsVisible(chest + "/Score")) << stage;
        EXPECT_FALSE(IsVisible(chest + "/Claim")) << stage;
    }
    ASSERT_GT(reached, 0) << "the team reached a chest";

    Tap(In("BottomBar/Action"));
    WaitFor("Loose/TapToClaim");
    EXPECT_TRUE(ShowsText("Congratulations!"));
    // The screen takes its tap once its items have spread out.
    for (int tap = 0; tap < MAX_TAPS && !ShowsText("Thanks for helping!"); ++tap) {
        TapAt(ANYWHERE);
        WaitSeconds(0.5f);
    }
    EXPECT_TRUE(ShowsText("Thanks for helping!"));
    CollectEveryGift();
    DismissPopUps();
    EXPECT_GE(CurrencySystem::Instance()->GetGoldCount(), gold + rankGold + participationGold);
    EXPECT_EQ(Event()->eventState, InGameEventState::Passive);
    EXPECT_FALSE(IsVisible("TeamJourneyButton"));

    const int afterwards = CurrencySystem::Instance()->GetGoldCount();
    Restart();
    DismissPopUps();
    EXPECT_NE(Event()->eventState, InGameEventState::Completed) << "the gifts are not handed over twice";
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), afterwards);
}

// At the end of its time the journey takes the player's score from the server's rows, lower or higher than its own,
// and completes, while what it stored last is the running journey. A kill then lets the next start end it again, from
// what was stored, with the server's rows again.
TEST_F(TeamJourneyJourney, AKillAfterTheEndTookTheServersScoreIsJudgedByWhatTheStartMakesOfIt) {
    Begin(1);
    Tap("TeamJourneyButton");
    Tap("TeamJourneyPanel/Action");
    JoinTheFirstTeamFromTheTab();
    WinAndReturnToMenu();
    const int posted = Event()->JourneyData().userScore;
    ASSERT_GT(posted, 0);
    SetFailing("server", true);
    WinAndReturnToMenu();
    SetFailing("server", false);
    ASSERT_GT(Event()->JourneyData().userScore, posted) << "the second win's points were not posted";

    // A clock that jumps past the end while the game runs leaves its ticks behind; the next start counts it in full.
    JumpClock(TimeSpan::FromDays(2));
    ASSERT_EQ(Event()->eventState, InGameEventState::Active);
    KillAndRestart();
    WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    WaitUntilTrue("the end", [] { return Event()->eventState == InGameEventState::Completed; });
    ASSERT_EQ(Event()->JourneyData().userScore, posted) << "the server's score wins";
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();

    ExpectARestartAfterAKillToKeepTheCommit(*this, file);
    WaitUntilTrue("the end again", [] { return Event()->eventState == InGameEventState::Completed; });
    EXPECT_EQ(Event()->JourneyData().userScore, posted);
}

// The chest a newcomer's team reached shows its button, and a tap on it says what the newcomer still owes.
TEST_F(TeamJourneyJourney, ANewcomersTapOnAReachedChestSaysToWinALevelFirstAndOpensNothing) {
    Begin();
    JoinFromTheJourney();
    Minimise(TimeSpan::FromHours(12));
    DismissPopUps();
    OpenPage();
    WaitFor(In("Progress/Bar/Chest1/Claim"));
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    Tap(In("Progress/Bar/Chest1/Claim"));
    WaitSeconds(0.5f);
    EXPECT_TRUE(ShowsText("Win a level for your team first!"));
    EXPECT_FALSE(IsVisible("Packed/TapToClaim"));
    EXPECT_TRUE(IsVisible(In("Progress/Bar/Chest1/Claim"))) << "the chest waits for a contribution";
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold);
    EXPECT_THAT(Event()->JourneyData().collectedGiftIndexes, testing::IsEmpty());
}

TEST_F(TeamJourneyJourney, AChestTheTeamReachedOpensOnceAndTheServerKeepsTheClaimAcrossARestart) {
    Begin();
    JoinFromTheJourney();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    DismissPopUps();
    // Half a day in which the team-mates play.
    Minimise(TimeSpan::FromHours(12));
    DismissPopUps();
    OpenPage();
    // The bar climbs to the chest first.
    WaitFor(In("Progress/Bar/Chest1/Claim"));

    const int gold = CurrencySystem::Instance()->GetGoldCount();
    Tap(In("Progress/Bar/Chest1/Claim"));
    WaitFor("Packed/TapToClaim");
    for (int tap = 0; tap < MAX_TAPS && IsVisible("Packed/TapToClaim"); ++tap) {
        TapAt(ANYWHERE);
        WaitSeconds(0.5f);
    }
    WaitFor(In("List/Rows"));
    EXPECT_GT(CurrencySystem::Instance()->GetGoldCount(), gold);
    WaitUntilTrue("the server's confirmation", [] { return !Event()->JourneyData().syncRequired; });
    EXPECT_THAT(Event()->JourneyData().collectedGiftIndexes, testing::ElementsAre(0));

    const int afterwards = CurrencySystem::Instance()->GetGoldCount();
    Restart();
    DismissPopUps();
    OpenPage();
    EXPECT_TRUE(IsVisible(In("Progress/Bar/Chest1/Tick")));
    EXPECT_FALSE(IsVisible(In("Progress/Bar/Chest1/Claim")));
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), afterwards);
}

} // namespace
