#include "driver/race_rules.h"
#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/lives/life_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/speed_race/speed_race.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/ui/catalogs/layout_item_catalog.h"
#include "support/analytics_journey.h"

#include <map>

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

class SpeedRaces : public AnalyticsJourney {
protected:
    static Ref<SpeedRace> Speed() { return InGameEventSystem::Instance()->GetInGameEvent<SpeedRace>(); }

    /// The speed race on its own, its first run left to its tutorial, for a player without a name of their own.
    void Begin() {
        Launch({.level = 33, .prepare = [] {
                    RunEventAlone(InGameEventType::SpeedRace, 32);
                    QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, false);
                }});
    }

    /// Whatever their ranks, the bots take this long over each of their levels from now on.
    static void HoldTheBots(int seconds) {
        for (const auto& racer : Speed()->GetRacers()) {
            if (racer->IsBot()) {
                racer->isSleeping = false;
                racer->remainingSeconds = seconds;
            }
        }
    }

    void ClaimTheChest() {
        EXPECT_EQ(TextOf("SpeedRacePage/Action/Label"), "Claim");
        Tap("SpeedRacePage/Action");
        WaitFor("SpeedRacePage/TapToCollect");
        WaitSeconds(0.5f);
        const Ref<CanvasGroup> page = WaitFor("SpeedRacePage")->Get<CanvasGroup>();
        Tap("SpeedRacePage/TapToCollect");
        WaitSeconds(0.2f);
        EXPECT_TRUE(page->node->IsActiveSelf()) << "the page fades out under the chest";
        EXPECT_GT(page->Alpha(), 0.05f);
        EXPECT_LT(page->Alpha(), 0.95f);
        WaitFor("TapToClaim");
        WaitSeconds(1);
        TapAt(CENTRE);
        TapAt(CENTRE);
        WaitSeconds(2);
    }

    /// A race has started from its first run's panel, and its page is up; the bots stand still. What is given runs
    /// before the start.
    void OnThePageWithTheBotsHeld(const std::function<void()>& beforeTheStart = {}) {
        Launch({.level = 33, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
        WaitForTheTutorialsPanel("SpeedRacePanel");
        if (beforeTheStart) {
            beforeTheStart();
        }
        StartFromTheEntryPanel();
        HoldTheBots(100000);
    }

    /// As above, and the player is back on the menu.
    void BackOnTheMenuWithTheBotsHeld(const std::function<void()>& beforeTheStart = {}) {
        OnThePageWithTheBotsHeld(beforeTheStart);
        Tap("SpeedRacePage/Close");
        DismissPopUps();
    }

    /// The player reaches the goal, and the page has a moment to show it.
    void ThePlayerWins() {
        const std::shared_ptr<SpeedRace::Racer> player = Speed()->GetRacer(0);
        ASSERT_TRUE(player);
        Speed()->IncreaseCompletedLevelsCount(*player, Speed()->LevelCountGoal());
        WaitSeconds(3);
    }

    /// Shown or not.
    static Ref<Node> Part(const std::string& path) { return Scene::Find(path); }
    static float WorldX(const std::string& path) { return Part(path)->Position().x; }
    static float StartX() { return WorldX("SpeedRacePage/Sea/StartLine"); }
    static float FinishX() { return WorldX("SpeedRacePage/Sea/Lanes/Lane1/FinishLine"); }

    /// Where the page draws a boat after so many levels short of the goal: that share of the way between the lines.
    static float BoatAt(int levels, int goal) {
        return StartX() + (FinishX() - StartX()) * static_cast<float>(levels) / static_cast<float>(goal);
    }

    /// A race has started, and on the menu the first bot has just taken the lead; the bots stand still from then on.
    void BackOnTheMenuBehindTheFirstBot() {
        BackOnTheMenuWithTheBotsHeld();
        const std::shared_ptr<SpeedRace::Racer> leader = Speed()->GetRacer(1);
        ASSERT_TRUE(leader);
        leader->remainingSeconds = 2;
        WaitUntilTrue("the bot's lead", [] { return Speed()->GetPlayerRank() == 1; });
    }

    /// Wins the next level, and watches the menu that follows for a while for that text.
    bool WinAndWatchFor(const std::string& text) {
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        WaitForScene("Menu");
        for (int frame = 0; frame < 300; ++frame) {
            WaitSeconds(0.05f);
            if (ShowsText(text)) {
                return true;
            }
        }
        return false;
    }

    /// From the race's page to the menu, where the first bot takes the stage's only chest at once.
    void LoseTheStageToTheFirstBot() {
        HoldTheBots(100000);
        Tap("SpeedRacePage/Close");
        DismissPopUps();
        const std::shared_ptr<SpeedRace::Racer> winner = Speed()->GetRacer(1);
        ASSERT_TRUE(winner);
        Speed()->IncreaseCompletedLevelsCount(*winner, Speed()->LevelCountGoal());
        ASSERT_EQ(Speed()->GetRaceState(), SpeedRaceState::Finished);
    }

    void StartFromTheEntryPanel() {
        Tap("SpeedRacePanel/Start");
        WaitFor("SpeedRacePanel/Spinner");
        WaitFor("TapToClaim");
        WaitSeconds(1);
        TapAt(CENTRE);
        WaitFor("SpeedRacePage/Sea/Lanes/Lane5");
    }
};

TEST_F(SpeedRaces, TheFirstRunComesThroughItsTutorialOnceAndARaceFromTheBarAsksForANameThenPaysTheWinner) {
    Begin();
    // The tutorial starts the run and opens its panel, which explains the race.
    WaitForTheTutorialsPanel("SpeedRacePanel");
    EXPECT_EQ(Speed()->eventState, InGameEventState::Active);
    EXPECT_EQ(Speed()->GetRaceState(), SpeedRaceState::ReadyToStart);
    EXPECT_EQ(TextOf("SpeedRacePanel/Description"), "Race four players! Win 3 levels before they do.");
    Tap("SpeedRacePanel/Close");
    WaitUntilGone("SpeedRacePanel");
    Restart(TimeSpan::FromMinutes(2));
    WaitForScene("Menu");
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("SpeedRacePanel")) << "the tutorial comes once";
    EXPECT_EQ(Speed()->eventIndex, 0);

    DismissPopUps();
    Tap("PlayButton");
    Tap("SpeedRaceBar/Info/Action");
    Tap("UsernamePanel/Confirm");
    WaitFor("SpeedRacePanel/Spinner");
    WaitFor("TapToClaim");
    WaitSeconds(1);
    TapAt(CENTRE);
    WaitFor("SpeedRacePage/Sea/Lanes/Lane5");
    EXPECT_EQ(Speed()->GetRaceState(), SpeedRaceState::Active);
    EXPECT_TRUE(QZPlayerPrefs::GetBool(PlayerprefKeys::isUserNameChanged));
    for (int lane = 1; lane <= SpeedRace::NUMBER_OF_RACERS; ++lane) {
        EXPECT_TRUE(IsVisible("SpeedRacePage/Sea/Lanes/Lane" + std::to_string(lane))) << lane;
    }
    EXPECT_TRUE(LifeSystem::Instance()->IsInfinityTimerActive()) << "the start's free life is granted";
    EXPECT_EQ(TextOf("SpeedRacePage/Stage"), "Stage 1");

    // The first to win the stage's three levels takes its only chest.
    HoldTheBots(100000);
    Tap("SpeedRacePage/Close");
    DismissPopUps();
    for (int won = 0; won < 3; ++won) {
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        WaitForScene("Menu");
        if (won < 2) {
            DismissPopUps();
        }
    }
    WaitPastOtherEvents("SpeedRacePage/Sea/Lanes/Lane1");
    EXPECT_TRUE(Speed()->IsReadyToClaimRaceReward());
    WaitSeconds(3);
    // The player's boat has sailed on out of sight past the line, and its lane shows the chest in its place.
    EXPECT_NEAR(WorldX("SpeedRacePage/Sea/Lanes/Lane1/Boat"), FinishX() + 11, 0.01f);
    EXPECT_NEAR(WaitFor("SpeedRacePage/Sea/Lanes/Lane1/RewardBar")->AnchoredPosition().x, 253.6f, 0.01f);
    EXPECT_FALSE(Part("SpeedRacePage/Sea/Lanes/Lane1/Badge")->IsActiveSelf());
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    ClaimTheChest();
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 60);
    EXPECT_EQ(Speed()->CurrentStageIndex(), 1);
    WaitFor("SpeedRacePanel");
    EXPECT_EQ(TextOf("SpeedRacePanel/Description"), "Keep racing! Win 5 levels first to take the next chest.");

    // When the bots take both places of the next stage, the player races it again.
    StartFromTheEntryPanel();
    Tap("SpeedRacePage/Close");
    DismissPopUps();
    HoldTheBots(30);
    Minimise(TimeSpan::FromHours(2));
    WaitUntilTrue("the bots' finish", [] { return Speed()->GetRaceState() == SpeedRaceState::Finished; });
    EXPECT_TRUE(Speed()->DidPlayerLoseTheCurrentRace());
    EXPECT_EQ(Speed()->GetNumberOfRacersWhoFinishedTheRace(), 2);
    WinAndReturnToMenu();
    EXPECT_EQ(Speed()->CurrentStageIndex(), 1);
    EXPECT_EQ(Speed()->GetRaceState(), SpeedRaceState::ReadyToStart);
}

TEST_F(SpeedRaces, ARacerStopsOnlyAtTheGoalAndAWinWorthManyLevelsStopsThere) {
    Launch({.level = 33, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
    WaitForTheTutorialsPanel("SpeedRacePanel");
    StartFromTheEntryPanel();
    HoldTheBots(100000);
    const auto bots = Speed()->GetRacers();
    const auto found = std::ranges::find_if(bots, [](const auto& racer) { return racer->IsBot(); });
    ASSERT_NE(found, bots.end());
    SpeedRace::Racer& bot = **found;
    // A countdown overshot by one second is a level like any other, not the end of the bot's race.
    bot.remainingSeconds = 5;
    Speed()->AdvanceRacer(bot, 6);
    EXPECT_EQ(bot.score, 1);
    EXPECT_GT(bot.remainingSeconds, 0);
    Speed()->AdvanceRacer(bot, 1);
    EXPECT_EQ(bot.score, 1);

    const std::shared_ptr<SpeedRace::Racer> player = Speed()->GetRacer(0);
    ASSERT_TRUE(player);
    Speed()->IncreaseCompletedLevelsCount(*player, 10);
    EXPECT_EQ(player->score, Speed()->LevelCountGoal()) << "a win worth many levels stops at the goal";
    EXPECT_TRUE(Speed()->IsReadyToClaimRaceReward());
    EXPECT_TRUE(Speed()->FullScreenForceOpen());
}

/// A bot takes the first stage's only chest; the bots behind it and the player have won some levels by then.
TEST_F(SpeedRaces, AfterALostRaceTheEntryPanelTellsThePlaceThoughOnlyTheWinnerIsPaid) {
    struct Case {
        int playerLevels;
        int botsAheadOfThePlayer;
        int place;
        std::string description;
    };
    const std::vector<Case> cases = {
        {2, 0, 1, "You finished second! Join the next race."},
        {1, 1, 2, "You finished third! Join the next race."},
        {1, 2, 3, "The others were faster this time. Race again!"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("place {}", test.place + 1));
        Launch({.level = 33, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
        WaitForTheTutorialsPanel("SpeedRacePanel");
        StartFromTheEntryPanel();
        HoldTheBots(100000);
        ASSERT_EQ(Speed()->Rewards().ItemCount(), 1) << "the first stage pays its winner only";
        Tap("SpeedRacePage/Close");
        DismissPopUps();
        const std::shared_ptr<SpeedRace::Racer> player = Speed()->GetRacer(0);
        const std::shared_ptr<SpeedRace::Racer> winner = Speed()->GetRacer(1);
        ASSERT_TRUE(player && player->isCurrentPlayer && winner && winner->IsBot());
        for (int bot = 2; bot < 2 + test.botsAheadOfThePlayer; ++bot) {
            ASSERT_TRUE(Speed()->GetRacer(bot));
            Speed()->IncreaseCompletedLevelsCount(*Speed()->GetRacer(bot), test.playerLevels + 1);
        }
        Speed()->IncreaseCompletedLevelsCount(*player, test.playerLevels);
        for (int level = 1; level <= Speed()->LevelCountGoal(); ++level) {
            winner->remainingSeconds = 1;
            WaitUntilTrue("the bot's level", [&] { return winner->score == level; });
        }
        ASSERT_EQ(Speed()->GetRaceState(), SpeedRaceState::Finished);
        EXPECT_EQ(Speed()->GetPlayerRank(), test.place);
        EXPECT_FALSE(Speed()->IsReadyToClaimRaceReward());

        Tap("SpeedRaceButton");
        WaitFor("SpeedRacePage/Action");
        EXPECT_EQ(TextOf("SpeedRacePage/Description"), "The prizes are gone. Race this stage again!");
        EXPECT_EQ(TextOf("SpeedRacePage/Action/Label"), "Continue");
        Tap("SpeedRacePage/Action");
        WaitFor("SpeedRacePanel");
        EXPECT_EQ(TextOf("SpeedRacePanel/Description"), test.description);
    }
}

TEST_F(SpeedRaces, ALateEntryGetsItsHourAndTheRaceAfterItGivesTheHourBack) {
    Launch({.level = 33, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
    WaitForTheTutorialsPanel("SpeedRacePanel");
    // Half an hour of the window is left.
    const DateTime windowEnd = Clock::UtcNow() + TimeSpan::FromMinutes(30);
    Speed()->finishDateTime = windowEnd;
    Speed()->remaningSeconds = 1800;
    StartFromTheEntryPanel();
    EXPECT_EQ(Speed()->finishDateTime, windowEnd + TimeSpan::FromMinutes(60));
    EXPECT_NEAR(Speed()->remaningSeconds, 5400, 10);

    // The player sets off first, the bots behind in the order of their making; the first two are awake and into a
    // whole level of their rank, and a sleeping third takes the fourth with it.
    const std::map<RacerSystem::RacerRank, std::pair<int, int>> levelSeconds{
        {RacerSystem::RacerRank::VeryHard, {60, 199}},
        {RacerSystem::RacerRank::Hard, {100, 249}},
        {RacerSystem::RacerRank::Medium, {150, 399}},
        {RacerSystem::RacerRank::Easy, {200, 1199}},
        {RacerSystem::RacerRank::VeryEasy, {500, 3999}}};
    const std::shared_ptr<SpeedRace::Racer> player = Speed()->GetRacer(0);
    ASSERT_TRUE(player && player->isCurrentPlayer);
    EXPECT_EQ(player->sortingScore, 0);
    EXPECT_EQ(player->rank, RacerSystem::RacerRank::VeryEasy);
    bool previousSleeps = false;
    for (int index = 1; index <= 4; ++index) {
        SCOPED_TRACE(fmt::format("bot {}", index));
        const std::shared_ptr<SpeedRace::Racer> bot = Speed()->GetRacer(index);
        ASSERT_TRUE(bot && bot->IsBot());
        EXPECT_EQ(bot->sortingScore, -index);
        if (index <= 2) {
            EXPECT_FALSE(bot->isSleeping);
        }
        if (previousSleeps) {
            EXPECT_TRUE(bot->isSleeping);
        }
        previousSleeps = bot->isSleeping;
        ASSERT_TRUE(levelSeconds.contains(bot->rank));
        const auto [shortest, longest] = bot->isSleeping ? std::pair{30, 119} : levelSeconds.at(bot->rank);
        EXPECT_GE(bot->remainingSeconds, shortest - 10);
        EXPECT_LE(bot->remainingSeconds, longest);
    }

    // While the race runs, the entry panel is its information: it sends the player on, and its close leads back to
    // the race.
    Tap("SpeedRacePage/Info");
    WaitFor("SpeedRacePanel/Start");
    EXPECT_EQ(TextOf("SpeedRacePanel/Description"), "The race is on. Beat your opponents to the finish!");
    EXPECT_EQ(TextOf("SpeedRacePanel/Start/Label"), "Continue");
    EXPECT_FALSE(IsVisible("SpeedRacePanel/Start/Life")) << "no life is given for a race that runs";
    Tap("SpeedRacePanel/Close");
    WaitFor("SpeedRacePage/Sea/Lanes/Lane5");
    EXPECT_FALSE(IsVisible("SpeedRacePanel"));

    // The hundredth race of the run: its number is kept whole, though the score caps it at 99.
    InGameEventData record = Speed()->GetEventData();
    Value specific = Json::Parse(record.eventSpecificData);
    specific.Set("completedRaceCount", 99);
    record.eventSpecificData = Json::Print(specific);
    Speed()->Initialize(record);
    ASSERT_EQ(Speed()->CompletedRaceCount(), 99);
    ASSERT_NO_FATAL_FAILURE(LoseTheStageToTheFirstBot());
    WaitSeconds(2.5f);
    const std::vector<Value> ends = TrackedFor("Complete", "SpeedRace");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["completedRaceCount"].AsInt(), 100);
    EXPECT_EQ(ends[0]["rank"].AsInt(), Speed()->GetPlayerRank() + 1);

    Tap("SpeedRaceButton");
    Tap("SpeedRacePage/Action");
    WaitFor("SpeedRacePanel");
    EXPECT_EQ(Speed()->finishDateTime, windowEnd) << "the hour of the late entry is taken back";
    EXPECT_LE(Speed()->remaningSeconds, 1800);
    EXPECT_GT(Speed()->remaningSeconds, 1700);
}

TEST_F(SpeedRaces, ALostRaceWhoseResultWasSeenStartsOverOnItsStageAfterARestart) {
    Launch({.level = 33, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
    WaitForTheTutorialsPanel("SpeedRacePanel");
    StartFromTheEntryPanel();
    ASSERT_NO_FATAL_FAILURE(LoseTheStageToTheFirstBot());
    DismissPopUps();
    if (!IsVisible("SpeedRacePage")) {
        Tap("SpeedRaceButton");
    }
    WaitFor("SpeedRacePage/Action");
    EXPECT_EQ(TextOf("SpeedRacePage/Action/Label"), "Continue");
    // The game closes on the result.
    Restart(TimeSpan::FromMinutes(1));
    WaitForScene("Menu");
    EXPECT_EQ(Speed()->GetRaceState(), SpeedRaceState::ReadyToStart);
    EXPECT_EQ(Speed()->CurrentStageIndex(), 0) << "a lost race keeps its stage";
    EXPECT_EQ(Speed()->eventState, InGameEventState::Active);
}

TEST_F(SpeedRaces, TheLastStagesChestEndsTheEventAndTheEntryPanelSaysSoBeforeItCloses) {
    OnThePageWithTheBotsHeld([] { Speed()->Stages().resize(1); });
    ThePlayerWins();
    ClaimTheChest();
    EXPECT_EQ(Speed()->eventState, InGameEventState::Completed) << "the event ends with its last chest";
    WaitFor("SpeedRacePanel");
    EXPECT_EQ(Speed()->eventState, InGameEventState::Completed);
    EXPECT_EQ(TextOf("SpeedRacePanel/Description"), "The Speed Race is over.");
    EXPECT_EQ(TextOf("SpeedRacePanel/Start/Label"), "Continue");
    Tap("SpeedRacePanel/Start");
    WaitUntilGone("SpeedRacePanel");
    EXPECT_EQ(Speed()->eventState, InGameEventState::Passive) << "closing the ended event's panel disables it";
}

// The tap that opens the winner's chest grants it and ends the race: a game killed while its gifts fly keeps both.
TEST_F(SpeedRaces, AChestOpenedJustBeforeAKillIsGrantedOnce) {
    OnThePageWithTheBotsHeld();
    ThePlayerWins();
    // Stored, as the level that wins it would have been.
    Minimise(TimeSpan::FromSeconds(1));
    ASSERT_TRUE(Speed()->IsReadyToClaimRaceReward());
    Tap("SpeedRacePage/Action");
    WaitFor("SpeedRacePage/TapToCollect");
    WaitSeconds(0.5f);
    Tap("SpeedRacePage/TapToCollect");
    WaitFor("TapToClaim");
    WaitSeconds(1);
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    TapAt(CENTRE);
    TapAt(CENTRE);
    WaitSeconds(0.2f);
    const int granted = CurrencySystem::Instance()->GetGoldCount();
    ASSERT_GT(granted, gold) << "the tap grants the chest";
    KillAndRestart();
    WaitForScene("Menu");
    WaitSeconds(3);
    EXPECT_FALSE(Speed()->IsReadyToClaimRaceReward()) << "the chest could be opened again";
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), granted);
}

TEST_F(SpeedRaces, AWindowThatEndsDuringTheConnectionCheckStartsNoRaceAndGivesNoLife) {
    Launch({.level = 33, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
    WaitForTheTutorialsPanel("SpeedRacePanel");
    Tap("SpeedRacePanel/Start");
    WaitFor("SpeedRacePanel/Spinner");
    Speed()->CompleteEvent();
    WaitUntilGone("SpeedRacePanel/Spinner");
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("TapToClaim"));
    EXPECT_FALSE(IsVisible("SpeedRacePage"));
    EXPECT_FALSE(LifeSystem::Instance()->IsInfinityTimerActive());
    EXPECT_EQ(Speed()->GetRaceState(), SpeedRaceState::ReadyToStart);
}

TEST_F(SpeedRaces, AWeekAwayForDaysAtATimeLeavesNoRaceOpen) {
    Launch({.level = 33, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
    WaitForTheTutorialsPanel("SpeedRacePanel");
    StartFromTheEntryPanel();
    Tap("SpeedRacePage/Close");
    DismissPopUps();
    for (int day = 0; day < 7; day += 2) {
        Minimise(TimeSpan::FromDays(2));
        DismissPopUps();
        // No bot runs past the goal, however long the player was away.
        for (const auto& racer : Speed()->GetRacers()) {
            EXPECT_LE(racer->score, Speed()->LevelCountGoal()) << racer->nickname;
        }
        EXPECT_NE(Speed()->GetRaceState(), SpeedRaceState::Active) << "day " << day;
    }
}

TEST_F(SpeedRaces, TheLanesMarkThePlacesInTheirColoursAndABoatSpeedsUpOnlyWhileItSails) {
    Launch({.level = 33, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
    WaitForTheTutorialsPanel("SpeedRacePanel");
    StartFromTheEntryPanel();
    HoldTheBots(100000);
    const std::string lanes = "SpeedRacePage/Sea/Lanes/";
    // Whether or not it was drawn asleep, the bot of the second lane sets off now.
    const std::shared_ptr<SpeedRace::Racer> second = Speed()->GetRacer(1);
    ASSERT_TRUE(second);
    second->isSleeping = true;
    Tap("SpeedRacePage/Close");
    DismissPopUps();
    Tap("SpeedRaceButton");
    WaitFor(lanes + "Lane1/Boat");
    EXPECT_FALSE(IsVisible(lanes + "Lane2/Boat")) << "a sleeping bot's boat has not come out";
    EXPECT_NEAR(WorldX(lanes + "Lane2/Boat"), StartX() - 7.5f, 0.01f) << "it waits out of sight before the start";
    EXPECT_FALSE(IsVisible(lanes + "Lane2/NameBar"));
    EXPECT_FLOAT_EQ(Part(lanes + "Lane2/NameBar")->AnchoredPosition().x, -445);
    second->remainingSeconds = 1;
    WaitUntilTrue("the bot's waking", [&] { return !second->isSleeping; });
    second->remainingSeconds = 100000;
    WaitSeconds(0.6f);
    EXPECT_TRUE(IsVisible(lanes + "Lane2/Boat"));
    EXPECT_TRUE(IsVisible(lanes + "Lane2/NameBar"));
    EXPECT_FLOAT_EQ(WaitFor(lanes + "Lane2/NameBar")->AnchoredPosition().x, -185);
    WaitSeconds(0.5f);
    EXPECT_NEAR(WorldX(lanes + "Lane2/Boat"), StartX(), 0.01f) << "the woken bot has sailed in to its level count";
    const Ref<Animator> boat = WaitFor(lanes + "Lane2/Boat")->Get<Animator>();
    WaitSeconds(2);
    EXPECT_EQ(boat->CurrentState(), "Slow") << "a waiting boat rocks";

    // The bot of the second lane finishes a level while the page is open, and takes the lead.
    second->remainingSeconds = 2;
    WaitUntilTrue("the bot's level", [&] { return second->score == 1; });
    WaitSeconds(0.3f);
    EXPECT_EQ(boat->CurrentState(), "Fast");
    WaitSeconds(1.5f);
    EXPECT_EQ(boat->CurrentState(), "Slow");

    const std::tuple<const char*, int> badges[] = {{"Lane2", 1}, {"Lane1", 2}};
    for (const auto& [lane, place] : badges) {
        const std::string badge = lanes + lane + "/Badge";
        EXPECT_EQ(TextOf(badge + "/Place"), std::to_string(place)) << lane;
        EXPECT_EQ(WaitFor(badge)->Get<Image>()->GetSprite(), Menu::UI::LayoutItemCatalog::GetRankBackgroundImage(place))
            << lane << " wears the medal of its place";
    }
    Tap(lanes + "Lane2/Badge");
    WaitFor("GiftDetailsPanel");
    EXPECT_THAT(TextOf("GiftDetailsPanel/Bubble/Message"), testing::HasSubstr("first place"));

    // The bar before a level counts each racer's levels out of the stage's goal, the leader first.
    Tap("SpeedRacePage/Close");
    DismissPopUps();
    Tap("PlayButton");
    WaitFor("SpeedRaceBar/Racers/Row1");
    EXPECT_EQ(TextOf("SpeedRaceBar/Racers/Row1/Score"), "1/3");
    EXPECT_EQ(TextOf("SpeedRaceBar/Racers/Row2/Score"), "0/3");
}

TEST_F(SpeedRaces, TheBarBeforeALevelCutsOnlyANameOfMoreThanTenCharacters) {
    BackOnTheMenuWithTheBotsHeld();
    const std::pair<const char*, const char*> names[] = {
        {"Abcdefghijk", "Abcdefghi."}, {"Cosmic Waffle", "Cosmic Wa."}, {"Abcdefghij", "Abcdefghij"}};
    for (int bot = 1; bot <= 3; ++bot) {
        Speed()->GetRacer(bot)->nickname = names[bot - 1].first;
    }
    Tap("PlayButton");
    WaitFor("SpeedRaceBar/Racers/Row1");
    std::vector<std::string> shown;
    for (int row = 1; row <= 5; ++row) {
        shown.push_back(TextOf(fmt::format("SpeedRaceBar/Racers/Row{}/Name", row)));
    }
    for (const auto& [name, expected] : names) {
        EXPECT_THAT(shown, testing::Contains(expected)) << name;
    }
}

TEST_F(SpeedRaces, BackFromAWinThatPassedABotTheButtonSaysSo) {
    ASSERT_NO_FATAL_FAILURE(BackOnTheMenuBehindTheFirstBot());

    // Level with the bot after one win, the player is still behind it, having got there later; a second win passes it.
    const char* const passed = "You passed an opponent!";
    for (int won = 1; won <= 2; ++won) {
        EXPECT_EQ(WinAndWatchFor(passed), won == 2) << "after win " << won;
        DismissPopUps();
    }
    EXPECT_EQ(Speed()->GetPlayerRank(), 0);
}

TEST_F(SpeedRaces, AWinThatLeavesThreeLevelsToGoHurriesThePlayerOn) {
    const char* const hurry = "Hurry up! Only 3 levels to go!";
    for (const int leftAfterTheWin : {3, 2, 4}) {
        SCOPED_TRACE(fmt::format("{} left", leftAfterTheWin));
        BackOnTheMenuWithTheBotsHeld([] { Speed()->Stages().front().levelCountGoal = 10; });
        const std::shared_ptr<SpeedRace::Racer> player = Speed()->GetRacer(0);
        ASSERT_TRUE(player);
        Speed()->IncreaseCompletedLevelsCount(*player, 10 - leftAfterTheWin - 1);
        const bool told = WinAndWatchFor(hurry);
        EXPECT_EQ(player->score, 10 - leftAfterTheWin);
        EXPECT_EQ(told, leftAfterTheWin == 3);
        // On the page the player's boat has sailed the share of the way that the levels won are of the goal.
        DismissPopUps();
        const auto atLevels = [](int levels) { return BoatAt(levels, 10); };
        Tap("SpeedRaceButton");
        // It sets off one level back, to play the win.
        EXPECT_NEAR(WaitFor("SpeedRacePage/Sea/Lanes/Lane1/Boat")->Position().x, atLevels(player->score - 1), 0.5f);
        WaitSeconds(2);
        EXPECT_EQ(TextOf("SpeedRacePage/Description"), "Win 10 levels before the others!");
        EXPECT_EQ(TextOf("SpeedRacePage/Action/Label"), "Play");
        ASSERT_EQ(Speed()->GetPlayerRank(), 0);
        EXPECT_FALSE(ShowsText("#1")) << "no place to tell before the goal";
        const float reached = atLevels(player->score);
        EXPECT_NEAR(WaitFor("SpeedRacePage/Sea/Lanes/Lane1/Boat")->Position().x, reached, 0.5f);
        // Opened again with no level won since, the page has no move to play: the boat is there at once.
        Tap("SpeedRacePage/Close");
        DismissPopUps();
        Tap("SpeedRaceButton");
        EXPECT_NEAR(WaitFor("SpeedRacePage/Sea/Lanes/Lane1/Boat")->Position().x, reached, 0.5f);
    }
}

TEST_F(SpeedRaces, AGameStartedAgainHasNoWinToPlayOnThePage) {
    BackOnTheMenuWithTheBotsHeld();
    // The page last saw no level won; a level comes while the page is not looking, and then the game starts anew.
    const std::shared_ptr<SpeedRace::Racer> player = Speed()->GetRacer(0);
    ASSERT_TRUE(player);
    Speed()->IncreaseCompletedLevelsCount(*player, 1);
    Restart();
    DismissPopUps();
    Tap("SpeedRaceButton");
    ASSERT_EQ(Speed()->GetRaceState(), SpeedRaceState::Active);
    ASSERT_EQ(Speed()->GetRacer(0)->score, 1);
    EXPECT_NEAR(WaitFor("SpeedRacePage/Sea/Lanes/Lane1/Boat")->Position().x, BoatAt(1, Speed()->LevelCountGoal()), 0.5f)
        << "a new game's page has seen nothing before: the boat is at its place at once";
}

TEST_F(SpeedRaces, ARunningRacesButtonOpensNothingOfflineAndSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(BackOnTheMenuBehindTheFirstBot());
    SetFailing("network", true);
    Tap("SpeedRaceButton");
    EXPECT_TRUE(ShowsText("No connection")) << Tree();
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("SpeedRacePage"));
    EXPECT_FALSE(IsVisible("SpeedRacePanel"));
    SetFailing("network", false);
    Tap("SpeedRaceButton");
    WaitFor("SpeedRacePage/Sea/Lanes/Lane5");
}

TEST_F(SpeedRaces, TheDebugHookCountsLevelsAndTheButtonShowsTheNewPlaceAtOnce) {
    ASSERT_NO_FATAL_FAILURE(BackOnTheMenuBehindTheFirstBot());
    EXPECT_EQ(TextOf("SpeedRaceButton/Extras/Rank/Number"), "2");
    Speed()->testValue = 2;
    Speed()->AddTestScore();
    ASSERT_TRUE(Speed()->GetRacer(0));
    EXPECT_EQ(Speed()->GetRacer(0)->score, 2);
    EXPECT_EQ(TextOf("SpeedRaceButton/Extras/Rank/Number"), "1");
}

TEST_F(SpeedRaces, ABotsChestComesInAsItsBoatPassesItsBadgeAndTheBoatSailsOnOutOfSight) {
    OnThePageWithTheBotsHeld();
    const std::shared_ptr<SpeedRace::Racer> bot = Speed()->GetRacer(1);
    ASSERT_TRUE(bot);
    for (int level = 1; level <= Speed()->LevelCountGoal(); ++level) {
        bot->remainingSeconds = 1;
        WaitUntilTrue("the bot's level", [&] { return bot->score == level; });
    }
    const std::string lane = "SpeedRacePage/Sea/Lanes/Lane2";
    const Ref<Node> boat = WaitFor(lane + "/Boat");
    const float badge = WorldX(lane + "/Badge");
    for (int frame = 0; frame < 200 && boat->Position().x < badge; ++frame) {
        EXPECT_FALSE(IsVisible(lane + "/RewardBar")) << "the boat is still short of the badge";
        Step();
    }
    ASSERT_GT(boat->Position().x, badge);
    EXPECT_TRUE(IsVisible(lane + "/RewardBar"));
    EXPECT_FALSE(Part(lane + "/Badge")->IsActiveSelf());
    WaitSeconds(2);
    EXPECT_NEAR(boat->Position().x, FinishX() + 11, 0.01f);
    EXPECT_NEAR(WaitFor(lane + "/RewardBar")->AnchoredPosition().x, 423, 0.01f);
}

// The page is laid out for 9:16 and a little narrower; a narrower screen shrinks the lanes' parts by as much, and
// draws the race between lines brought that much nearer the middle.
TEST_F(SpeedRaces, OnANarrowScreenTheLanesPartsShrinkByHowMuchNarrowerItIs) {
    Launch({.level = 33, .display = {1, 2}, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
    WaitForTheTutorialsPanel("SpeedRacePanel");
    StartFromTheEntryPanel();
    WaitSeconds(1);
    const float scale = 0.5f / 0.56f;
    const std::string lane = "SpeedRacePage/Sea/Lanes/Lane1/";
    for (const char* part : {"NameBar", "RewardBar", "Boat"}) {
        EXPECT_NEAR(Part(lane + part)->LocalScale().x, scale, 1e-5f) << part;
    }
    EXPECT_NEAR(Part("SpeedRacePage/Sea/StartLine")->AnchoredPosition().x, -90 * scale, 1e-3f);
    EXPECT_NEAR(WaitFor(lane + "NameBar")->AnchoredPosition().x, -185 * scale, 1e-3f);
    EXPECT_NEAR(WorldX(lane + "Boat"), StartX(), 0.01f);
}

} // namespace

TEST_F(SpeedRaces, TheBarBeforeALevelTellsTheResultByThePlayersPlaceAndLeadsOnFromIt) {
    struct Case {
        int rewardedPlaces;
        int botsAtTheGoal;
        bool claimable;
        std::string description;
        std::string action;
    };
    const std::vector<Case> cases = {
        {3, 2, true, "You finished third!", "Claim"},
        {1, 1, false, "No prize this time. Race again!", "Continue"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} bots at the goal", test.botsAtTheGoal));
        Launch({.level = 33, .prepare = [] { RunEventAlone(InGameEventType::SpeedRace, 32); }});
        WaitForTheTutorialsPanel("SpeedRacePanel");
        auto& rewards = Speed()->Stages().front().rewards.items;
        ASSERT_FALSE(rewards.empty());
        rewards.resize(test.rewardedPlaces, rewards.front());
        StartFromTheEntryPanel();
        HoldTheBots(100000);
        Tap("SpeedRacePage/Close");
        DismissPopUps();
        const std::shared_ptr<SpeedRace::Racer> player = Speed()->GetRacer(0);
        ASSERT_TRUE(player && player->isCurrentPlayer);
        if (!test.claimable) {
            Speed()->IncreaseCompletedLevelsCount(*player, Speed()->LevelCountGoal() - 1);
        }
        for (int bot = 1; bot <= test.botsAtTheGoal; ++bot) {
            ASSERT_TRUE(Speed()->GetRacer(bot));
            Speed()->IncreaseCompletedLevelsCount(*Speed()->GetRacer(bot), Speed()->LevelCountGoal());
        }
        if (test.claimable) {
            // Two bots have crossed the line and the race runs on: the marker stands after their rows.
            Tap("PlayButton");
            WaitFor("SpeedRaceBar/Racers/Row1");
            EXPECT_EQ(WaitFor("SpeedRaceBar/Racers/FinishLine")->SiblingIndex(), 2);
            Tap("LevelDetailsPanel/Close");
            WaitUntilGone("SpeedRaceBar/Racers");
            Speed()->IncreaseCompletedLevelsCount(*player, Speed()->LevelCountGoal());
        }
        EXPECT_EQ(Speed()->IsReadyToClaimRaceReward(), test.claimable);
        WaitSeconds(3);
        DismissPopUps();
        Tap("PlayButton");
        WaitFor("SpeedRaceBar/Info/Description");
        EXPECT_EQ(TextOf("SpeedRaceBar/Info/Description"), test.description);
        EXPECT_EQ(TextOf("SpeedRaceBar/Info/Action/Label"), test.action);
        EXPECT_EQ(IsVisible("SpeedRaceBar/Info/Chest"), test.claimable);
        EXPECT_EQ(IsVisible("SpeedRaceBar/Info/Lost"), !test.claimable);
        Tap("SpeedRaceBar/Info/Action");
        if (test.claimable) {
            WaitFor("SpeedRacePage/Sea/Lanes/Lane1");
        } else {
            WaitFor("SpeedRacePanel");
            EXPECT_EQ(TextOf("SpeedRacePanel/Description"), "You finished second! Join the next race.");
            EXPECT_EQ(Speed()->GetRaceState(), SpeedRaceState::ReadyToStart) << "the lost race is reset";
        }
    }
}
