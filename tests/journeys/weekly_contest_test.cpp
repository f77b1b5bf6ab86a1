/*
 * Plays a week-long race of ten racers through the game's own screens and checks that the
 * contest's model, its tab, its bar in the level's details and the analytics agree. A test first
 * calls Begin, which launches the game into a running contest, then rigs the scores in the model
 * and opens the screens that should show them. Ranks read from the model count from 0, while the
 * bar and the reported rank count from 1. Later tests let the week run out while the game is
 * minimised and follow the gift, or its absence, into the next contest.
 */
#include "engine/core/json.h"
#include "engine/text/text.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/weekly_contest/weekly_contest.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "support/analytics_journey.h"
#include "support/weekly_contest_window.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};
constexpr int CONTEST_LEVEL = 60;

class WeeklyContestJourney : public AnalyticsJourney {
protected:
    /// Opens the gift of the week that has ended, and waits for the next week's contest to start.
    void ClaimTheGiftAndMeetTheNextContest() {
        WaitFor("TapToClaim");
        WaitSeconds(2);
        TapAt(CENTRE);
        TapAt(CENTRE);
        WaitUntilTrue("a new contest", [] { return Contest()->eventState == InGameEventState::Active; });
        // Begin's contest is the one that came before, so exactly one step forward is expected
        // here.
        EXPECT_EQ(Contest()->eventIndex, 1);
    }

    /// The claim of the ended week and the start of the next are both reported with where the player was.
    void ExpectTheClaimAndTheNextStartFrom(const std::string& source) {
        const std::vector<Value> claims = Tracked("Claim");
        // This has to be an assertion that stops the helper, because claims[0] is read straight
        // after it.
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0]["eventData"]["eventName"].AsText(), "WeeklyContest");
        EXPECT_EQ(claims[0]["eventData"]["claimSource"].AsText(), source);
        const std::vector<Value> starts = Tracked("Start");
        ASSERT_FALSE(starts.empty());
        // Starts may also hold the first contest's own, so the newest entry is the one compared.
        EXPECT_EQ(starts.back()["eventData"]["startSource"].AsText(), source);
        // A later start date than the claimed contest's shows that the last start belongs to the
        // next week and is not the ended one reported again.
        EXPECT_GT(starts.back()["eventData"]["startDate"].AsInteger(), claims[0]["eventData"]["startDate"].AsInteger());
    }

    // Static, so the lambdas without captures that are handed to WaitUntilTrue can call it.
    static Ref<WeeklyContest> Contest() { return InGameEventSystem::Instance()->GetInGameEvent<WeeklyContest>(); }

    /// The weekly contest runs a week at a time, on a Tuesday, whose race has no bar of its own in the level's details.
    void Begin() {
        Launch({.level = CONTEST_LEVEL, .utcNow = DateTime::Utc(2026, 3, 10, 12), .prepare = [] {
                    WriteWeeklyContestConfiguration();
                    QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
                }});
        DismissPopUps();
        ASSERT_EQ(Contest()->eventState, InGameEventState::Active);
    }

    /// The bots' points, the leader's first; the player keeps its own.
    static void SetBotScores(const std::vector<int>& scores) {
        // Scores go to the bots in the order of RacerEntries, stepping over the player. With fewer
        // scores than bots the rest keep their own: four scores among nine bots leave five
        // untouched. A rigged bot also gets 100000 remaining seconds, nearly 28 hours.
        size_t bot = 0;
        for (const auto& racer : Contest()->RacerEntries()) {
            if (racer->IsBot() && bot < scores.size()) {
                racer->score = scores[bot++];
                racer->remainingSeconds = 100000;
            }
        }
    }

    /// Points as the developer panel adds them, as won levels do.
    static void AddPlayerPoints(int points) {
        // AddTestScore takes no argument, so the amount has to be in testValue before the call.
        Contest()->testValue = points;
        Contest()->AddTestScore();
    }

    void OpenTheContest() {
        Tap("LeaderboardTab");
        WaitFor("WeeklyContestPanel/TopRanks/Podium/First");
        WaitSeconds(1);
    }

    // Adds the podium places whose name is visible to the list's active rows, so a full contest
    // gives 3 + 7 = 10. When the list isn't visible, rows is null and the podium alone is counted.
    int VisibleRacers() {
        int shown = 0;
        for (const char* place : {"First", "Second", "Third"}) {
            shown += IsVisible(std::string("WeeklyContestPanel/TopRanks/Podium/") + place + "/Content/Name");
        }
        const Ref<Node> rows = FindVisible("WeeklyContestPanel/List/Rows");
        for (int row = 0; rows && row < rows->ChildCount(); ++row) {
            shown += rows->Child(row)->IsActiveInHierarchy();
        }
        return shown;
    }
};

TEST_F(WeeklyContestJourney, TenRacersStandInTheTabAndTheBarShowsThePlayersPlaceBelowTheFirstThree) {
    Begin();
    // Six bots stand above the player's 20 points, so the rank from 0 is 6 and the bar must show
    // place 7 in its fourth row, below places 1 to 3.
    SetBotScores({30, 29, 28, 27, 26, 25, 10, 9, 8});
    AddPlayerPoints(20);
    OpenTheContest();
    EXPECT_EQ(VisibleRacers(), WeeklyContest::MAX_NUMBER_OF_RACERS);
    EXPECT_EQ(Contest()->GetPlayerRank(), 6);

    Tap("HomeTab");
    Tap("PlayButton");
    WaitFor("WeeklyContestBar/Racers/Row4");
    WaitSeconds(1);
    const std::vector<std::string> shown{
        TextOf("WeeklyContestBar/Racers/Row1/Place/Number"), TextOf("WeeklyContestBar/Racers/Row2/Place/Number"),
        TextOf("WeeklyContestBar/Racers/Row3/Place/Number"), TextOf("WeeklyContestBar/Racers/Row4/Place/Number")};
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "7"}));
}

TEST_F(WeeklyContestJourney, APlayerOnThePodiumIsFramedThereAndHasNoRowToPin) {
    Begin();
    // One bot is ahead of the player's 20 points, which gives rank 1, the podium's second place.
    SetBotScores({30, 9, 8, 7, 6, 5, 4, 3, 2});
    AddPlayerPoints(20);
    ASSERT_EQ(Contest()->GetPlayerRank(), 1);
    OpenTheContest();
    const std::string podium = "WeeklyContestPanel/TopRanks/Podium/";
    for (const auto& [place, isPlayers] : {std::pair{"First", false}, {"Second", true}, {"Third", false}}) {
        EXPECT_EQ(IsVisible(podium + place + "/Content/Highlight"), isPlayers) << place;
        EXPECT_EQ(IsVisible(podium + place + "/Content/AvatarGlow"), isPlayers) << place;
    }
    const Ref<Node> panel = FindVisible("WeeklyContestPanel");
    ASSERT_TRUE(panel);
    // The list is dragged 500 one way and then 500 the other, so that both pins are checked after
    // a scroll that could have filled them.
    for (const Vec2 to : {Vec2{576, 1100}, Vec2{576, 100}}) {
        Drag({576, 600}, to, 0.5f);
        WaitSeconds(1);
        for (const char* pin : {"TopPin", "BottomPin"}) {
            const Ref<Node> place = panel->Find(pin);
            ASSERT_TRUE(place) << pin;
            EXPECT_EQ(place->ChildCount(), 0) << pin << " holds no row's content";
        }
    }
}

TEST_F(WeeklyContestJourney, RacersWithoutPointsStandInTheListAndTheBarWithZeroAndTheBarCutsLongNames) {
    Begin();
    // Two bots have points; the other seven and the player, who is given none, share zero. The
    // last row of the list and the bar's fourth row must therefore both read 0.
    SetBotScores({5, 4, 0, 0, 0, 0, 0, 0, 0});
    const auto racers = Contest()->GetRacers().second;
    // The front racer is the leader, whose name the bar's first row shows. It is renamed before
    // the tab and the bar are opened.
    racers.front()->nickname = "Bartholomew1";
    OpenTheContest();
    EXPECT_EQ(VisibleRacers(), WeeklyContest::MAX_NUMBER_OF_RACERS);
    const Ref<Node> rows = FindVisible("WeeklyContestPanel/List/Rows");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Child(rows->ChildCount() - 1)->Find("Content/Score/Value")->Get<Text>()->GetText(), "0");

    Tap("HomeTab");
    Tap("PlayButton");
    WaitFor("WeeklyContestBar/Racers/Row4");
    EXPECT_EQ(TextOf("WeeklyContestBar/Racers/Row4/Score"), "0");
    // Twelve characters come out as the first nine and a full stop.
    EXPECT_EQ(TextOf("WeeklyContestBar/Racers/Row1/Name"), "Bartholom.") << "the bar's rows cut long names";
}

TEST_F(WeeklyContestJourney, ThePlayersRowScrolledAwayAtTheTopIsPinnedOverTheListAndReturnsWhenScrolledBack) {
    Begin();
    // Four bots beat the player's 20 points, so the rank is 4, the fifth place. With three racers
    // on the podium, that is the second row of the list, near enough to the top to be scrolled
    // away.
    SetBotScores({30, 29, 28, 27, 10, 9, 8, 7, 6});
    AddPlayerPoints(20);
    OpenTheContest();
    ASSERT_EQ(Contest()->GetPlayerRank(), 4);
    const Ref<Node> panel = FindVisible("WeeklyContestPanel");
    ASSERT_TRUE(panel);
    const Ref<Node> topPin = panel->Find("TopPin");
    const Ref<Node> list = panel->Find("List");
    EXPECT_EQ(topPin->ChildCount(), 0);

    Drag({576, 600}, {576, 1100}, 0.5f);
    WaitSeconds(1);
    ASSERT_EQ(topPin->ChildCount(), 1) << "the player's row stays in sight at the list's upper edge";
    EXPECT_GT(topPin->SiblingIndex(), list->SiblingIndex()) << "and is drawn over the rows that scrolled under it";

    // The drag back covers 600 against the 500 of the first, so the list returns all the way and
    // the player's row takes its content back from the pin.
    Drag({576, 700}, {576, 100}, 0.5f);
    WaitSeconds(1);
    EXPECT_EQ(topPin->ChildCount(), 0);
}

TEST_F(WeeklyContestJourney, ClimbingToTheTopRaisesABubbleOverTheTab) {
    Begin();
    // The player's 30 points tie with the best bot's, and the tie leaves the bot ahead at rank 0
    // and the player at rank 1. The points of one won level are then enough to take the lead.
    SetBotScores({30, 20, 19, 18, 17, 16, 15, 14, 13});
    AddPlayerPoints(30);
    ASSERT_EQ(Contest()->GetPlayerRank(), 1);
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    DismissPopUps();
    WaitUntilTrue("the bubble", [this] { return ShowsText("You are first in the Weekly Contest!"); });
    EXPECT_EQ(Contest()->GetPlayerRank(), 0);
}

TEST_F(WeeklyContestJourney, TheWeeksEndIsClaimedInTheTabAndANewContestSlidesIn) {
    Begin();
    AddPlayerPoints(5000);
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    // The extra hour carries the clock past the end of a contest that lasts a week.
    Minimise(TimeSpan::FromDays(7) + TimeSpan::FromHours(1));
    WaitUntilTrue("the week's end", [] { return Contest()->eventState == InGameEventState::Completed; });
    DismissPopUps();
    OpenTheContest();
    WaitFor("WeeklyContestPanel/BottomBar/Action");
    EXPECT_EQ(TextOf("WeeklyContestPanel/BottomBar/Action/Label"), "Claim");
    // How far the podium of the first three strays from its place while the contests change.
    const Ref<Node> podium = WaitFor("WeeklyContestPanel/TopRanks/Podium");
    const float restX = podium->Position().x;
    const float panelWidth = WaitFor("WeeklyContestPanel")->WorldRect().Size().x;
    float furthest = 0;
    // Runs around the frames from here on and measures after the frame has moved the podium. It is
    // set before the claim is tapped, so the slide is caught from its beginning, and furthest
    // keeps the largest distance seen.
    aroundFrame = [&](const std::function<void()>& runFrame) {
        runFrame();
        if (podium) {
            furthest = std::max(furthest, std::abs(podium->Position().x - restX));
        }
    };
    Tap("WeeklyContestPanel/BottomBar/Action");
    ClaimTheGiftAndMeetTheNextContest();
    EXPECT_EQ(Contest()->Score(), 0);
    WaitSeconds(3);
    // The hook holds references to this test's locals, so it must be gone before they are.
    aroundFrame = nullptr;
    EXPECT_GT(furthest, panelWidth) << "the old rows slide out of the panel";
    EXPECT_NEAR(podium->Position().x, restX, 0.01f) << "and the new ones slide back in";
    EXPECT_GT(CurrencySystem::Instance()->GetGoldCount(), gold);
    EXPECT_EQ(VisibleRacers(), WeeklyContest::MAX_NUMBER_OF_RACERS) << "the new racers have slid in";
    EXPECT_TRUE(CanPress("WeeklyContestPanel/TopRanks/Info"));
    ExpectTheClaimAndTheNextStartFrom("LeaderboardTab");
    // The week that ended reports its points and its place from 1.
    const std::vector<Value> ends = TrackedFor("Complete", "WeeklyContest");
    // The entries from TrackedFor are read directly, without the eventData level that those from
    // Tracked have.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["score"].AsInt(), 5000);
    EXPECT_EQ(ends[0]["rank"].AsInt(), 1);
    EXPECT_FALSE(ends[0]["racersGroupID"].AsText().empty());
    EXPECT_THAT(TrackedData("Click"), testing::Contains(testing::HasSubstr(R"("eventName":"WeeklyContest")")))
        << "the contest's tab counts as a tap on the event";
}

TEST_F(WeeklyContestJourney, AGiftLeftInTheTabIsHandedOverAfterTheNextLevel) {
    Begin();
    AddPlayerPoints(5000);
    Minimise(TimeSpan::FromDays(7) + TimeSpan::FromHours(1));
    WaitUntilTrue("the week's end", [] { return Contest()->eventState == InGameEventState::Completed; });
    DismissPopUps();
    // While its gift waits, the contest that is over keeps its bar in the level's details.
    Tap("PlayButton");
    EXPECT_TRUE(WaitFor("WeeklyContestBar/Racers/Row4"));
    Tap("LevelDetailsPanel/Close");
    // Read before the level is played, so the level's coins count towards the gain and the check
    // below can only ask for at least 300 more.
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    // The tab was never opened, so the gift comes up by itself on leaving the level, and the
    // claim's source is LevelExit instead of LeaderboardTab.
    ClaimTheGiftAndMeetTheNextContest();
    WaitSeconds(3);
    // The first place's chest holds 300 gold; the level's own coins come on top.
    EXPECT_GE(CurrencySystem::Instance()->GetGoldCount(), gold + 300);
    EXPECT_FALSE(Contest()->IsReadyToClaimRaceRewards());
    ExpectTheClaimAndTheNextStartFrom("LevelExit");
}

// The races of five hold their last bots back for a player who came last; the contest of ten has no such rule, not
// even after a week that the player ended fifth.
TEST_F(WeeklyContestJourney, AfterAWeekEndedFifthEveryBotOfTheNextContestScoresAsItPlays) {
    Begin();
    // Four bots at 5000 stand above the player's 4000. The other five keep their own scores, and
    // the assertion on PreviousPlace confirms that none of them overtook: 4, counted from 0, is
    // fifth.
    SetBotScores({5000, 5000, 5000, 5000});
    AddPlayerPoints(4000);
    Minimise(TimeSpan::FromDays(7) + TimeSpan::FromHours(1));
    WaitUntilTrue("the week's end", [] { return Contest()->eventState == InGameEventState::Completed; });
    ASSERT_EQ(Contest()->PreviousPlace(), 4);
    DismissPopUps();
    // Fifth place has no gift: the tab closes the contest, and the next one starts after a level.
    OpenTheContest();
    Tap("HomeTab");
    WinAndReturnToMenu();
    WaitUntilTrue("a new contest", [] { return Contest()->eventState == InGameEventState::Active; });
    // Taken once the new contest is active, so these are the new racers' scores. The key is the
    // racer's address, which ties each score to the same object after the day away.
    std::map<const RacerSystem::BotRacer*, int> scoresBefore;
    for (const auto& racer : Contest()->RacerEntries()) {
        scoresBefore[racer.get()] = racer->score;
    }

    // A day away gives the bots time to score, and every one of them must have gained, the last
    // ones included.
    Minimise(TimeSpan::FromDays(1));
    for (const auto& racer : Contest()->RacerEntries()) {
        if (racer->IsBot()) {
            EXPECT_GT(racer->score, scoresBefore[racer.get()])
                << racer->nickname << " at place " << Contest()->PlaceOf(*racer);
        }
    }
}

TEST_F(WeeklyContestJourney, TheTabListsEveryRacerAgainAfterALevel) {
    Begin();
    // Last place, so the player's row is one whose content the list lifts to its edges.
    SetBotScores({30, 29, 28, 27, 26, 25, 24, 23, 22});
    // One point against a lowest bot score of 22 puts the player tenth, in the list's last row.
    AddPlayerPoints(1);
    OpenTheContest();
    // The tab is left and a level played between the two openings, so the count below is of a list
    // shown for the second time.
    Tap("HomeTab");
    WinAndReturnToMenu();
    OpenTheContest();
    EXPECT_EQ(VisibleRacers(), WeeklyContest::MAX_NUMBER_OF_RACERS);
}

} // namespace
