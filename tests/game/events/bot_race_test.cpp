/*
 * Exercises the shared rules of bot races on a small race whose rules and countdowns the tests
 * choose, so that scores and places can be worked out by hand. The first tests cover how ranks are
 * dealt to bots and how rank data is checked; the next ones advance bots, raise scores and compare
 * places; the last one stores a quick race and reads it back. Draws that depend on chance are
 * seeded first.
 */
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/events/races/quick_race/quick_race.h"
#include "game/events/races/racers/bot_race.h"

#include <gmock/gmock.h>

using namespace InGameEvents;
using namespace InGameEvents::RacerSystem;

namespace {

struct TestRacer : BotRacer {
    void Describe(Fields& fields) override { fields("score", score); }
};

/// A race of its own list, with rules that a test sets.
class TestRace : public BotRace {
public:
    // Both lists hold the same racer objects: sorting reorders racers, while bots keeps the order
    // of making. All scores start equal, so the tie key decides, and a higher key ranks ahead.
    // With four bots their keys are 0 to 3 and the player's is 5. The player is added last, which
    // is why the list is sorted at the end.
    explicit TestRace(BotRules rules, int botCount = 4) : BotRace(std::move(rules)) {
        for (int index = 0; index < botCount; ++index) {
            auto bot = std::make_shared<TestRacer>();
            bot->sortingScore = index;
            bot->rank = RacerRank::VeryHard;
            bot->remainingSeconds = 100;
            bots.push_back(bot);
            racers.push_back(bot);
        }
        auto player = std::make_shared<TestRacer>();
        player->isCurrentPlayer = true;
        player->sortingScore = botCount + 1;
        racers.push_back(player);
        Sort();
    }

    std::vector<Entry> RacerEntries() const override { return {racers.begin(), racers.end()}; }
    void RefreshRacerScores(const Entry&) override { Sort(); }
    int PreviousRankOfCurrentPlayer() const override { return previousRank; }
    bool Sort() { return SortRacers(racers); }
    /// In the order of their making, whatever their places.
    TestRacer& Bot(int index) const { return *bots.at(index); }
    // The cast holds because the constructor fills racers with TestRacer objects alone.
    TestRacer& Player() const { return static_cast<TestRacer&>(*CurrentPlayer()); }

    std::vector<std::shared_ptr<TestRacer>> racers;
    std::vector<std::shared_ptr<TestRacer>> bots;
    int previousRank = 0;
};

// Fixed lengths and one point for each level make the score equal to the levels finished. The
// length is captured by value because the rule outlives this call.
BotRules OnePointALevel(int levelSeconds = 100) {
    return {.levelSeconds = [levelSeconds](BotRacer&, int) { return levelSeconds; },
            .levelPoints = [](const BotRacer&) { return 1; }};
}

// The expected ranks fit a proportional split that rounds down and gives what is left to VeryEasy.
// In the first case the counts add up to 15 for 4 places: 4 * 4 / 15 and 4 * 5 / 15 both give 1,
// the harder ranks give 0, and the two places left over make VeryEasy 3.
TEST(RankGroups, ShareTheirCapacityOutHardestFirst) {
    const std::tuple<CountedRankGroup, std::vector<RacerRank>> cases[] = {
        {{.capacity = 4, .veryHard = 1, .hard = 2, .medium = 3, .easy = 4, .veryEasy = 5},
         {RacerRank::Easy, RacerRank::VeryEasy, RacerRank::VeryEasy, RacerRank::VeryEasy}},
        {{.capacity = 5}, std::vector<RacerRank>(5, RacerRank::VeryEasy)},
        {{.capacity = 4, .veryHard = 2, .veryEasy = 2},
         {RacerRank::VeryHard, RacerRank::VeryHard, RacerRank::VeryEasy, RacerRank::VeryEasy}},
    };
    // Copied out of the constant table, because GetRanks is called twice on the same group to see
    // that the first call leaves nothing to change.
    for (auto [group, ranks] : cases) {
        EXPECT_EQ(group.GetRanks(), ranks) << group.capacity;
        const std::vector<RacerRank> again = group.GetRanks();
        EXPECT_EQ(again, ranks) << "normalising twice changes nothing";
    }
    // Left at its default capacity of 50, a group lends four bots its hardest ranks only.
    CountedRankGroup unsized{.veryHard = 1, .hard = 1, .medium = 1, .easy = 1, .veryEasy = 1};
    // Five equal counts share 50 places as ten each, so the first four ranks are all VeryHard.
    const std::vector<RacerRank> ranks = unsized.GetRanks();
    EXPECT_EQ(std::vector<RacerRank>(ranks.begin(), ranks.begin() + 4), std::vector<RacerRank>(4, RacerRank::VeryHard));
}

TEST(RankGroups, DataThatCannotFillARaceIsRejected) {
    const auto full = [](std::string id, int capacity) {
        return CountedRankGroup{.ID = std::move(id), .capacity = capacity, .hard = 1, .veryEasy = 3};
    };
    CountedRankGroupCollections collections;
    for (const RacerRank bracket : ASCENDING_RANKS) {
        collections.collections.push_back({.rank = bracket, .groups = {full("A", 4)}});
    }
    EXPECT_THAT(collections.Faults(4), testing::IsEmpty());
    EXPECT_THAT(collections.Faults(5), testing::SizeIs(5)) << "each group gives four ranks";

    // One fault of each kind: a group of 3 ranks is added beside the full one of the Hard bracket,
    // and the Easy bracket is removed. The full group is not reported.
    collections.collections[1].groups.push_back(full("Short", 3));
    collections.collections.erase(collections.collections.begin() + 3);
    EXPECT_THAT(collections.Faults(4),
                testing::ElementsAre("the rank group Short of the bracket Hard gives 3 ranks to 4 bots",
                                     "no rank group for the bracket Easy"));

    // The trophy race's brackets stop below the easiest rank.
    std::vector<RacerRankData> trophies;
    for (const RacerRank bracket : {RacerRank::VeryHard, RacerRank::Hard, RacerRank::Medium, RacerRank::Easy}) {
        trophies.push_back({.playerRank = bracket, .racersRankGroups = {{std::vector(4, RacerRank::Easy)}}});
    }
    EXPECT_THAT(RacerSystem::Extensions::RankDataFaults(trophies, 4), testing::IsEmpty());
    trophies[2].racersRankGroups.front().ranks.pop_back();
    trophies.pop_back();
    EXPECT_THAT(RacerSystem::Extensions::RankDataFaults(trophies, 4),
                testing::ElementsAre("a rank group of the bracket Medium gives 3 ranks to 4 bots",
                                     "no rank group for the bracket Easy"));
}

TEST(RankGroups, ServeBracketsAtOrAboveTheLevelAndTheTrophyRaceStrictlyAbove) {
    // Level 50 shows the difference: it still belongs to VeryHard when the limit is included and
    // already to Hard when it is not. Above 400 the first function goes on to VeryEasy, while the
    // second stays at Easy, its last bracket.
    const std::tuple<int, RacerRank, RacerRank> cases[] = {
        {0, RacerRank::VeryHard, RacerRank::VeryHard}, {49, RacerRank::VeryHard, RacerRank::VeryHard},
        {50, RacerRank::VeryHard, RacerRank::Hard},    {51, RacerRank::Hard, RacerRank::Hard},
        {399, RacerRank::Easy, RacerRank::Easy},       {400, RacerRank::Easy, RacerRank::Easy},
        {401, RacerRank::VeryEasy, RacerRank::Easy},   {5000, RacerRank::VeryEasy, RacerRank::Easy},
    };
    for (const auto& [level, atOrAbove, above] : cases) {
        EXPECT_EQ(BracketAtOrAbove(level), atOrAbove) << level;
        EXPECT_EQ(BracketAbove(level), above) << level;
    }
}

TEST(BotRacers, TieKeysKeepTheFirstArrivalAheadAndNeverRiseAboveZero) {
    TestRace race(OnePointALevel());
    EXPECT_TRUE(race.racers.front()->isCurrentPlayer) << "at the start the player leads on the tie key";
    // The two bots start with tie keys 3 and 1. The first to reach 6 points finds nobody there and
    // gets 0; the second gets one less, -1, and so ranks behind it.
    TestRacer& first = race.Bot(3);
    TestRacer& second = race.Bot(1);
    race.IncreaseScore(first, 6, true);
    race.IncreaseScore(second, 6, true);
    EXPECT_EQ(first.sortingScore, 0);
    EXPECT_EQ(second.sortingScore, -1);
    EXPECT_EQ(race.PlaceOf(first), 0);
    EXPECT_EQ(race.PlaceOf(second), 1);
    EXPECT_EQ(race.GetSortingScore(7), 0) << "nobody holds 7";
}

TEST(BotRacers, TheCachedScoreHoldsThePlayersPlaceUntilItIsCleared) {
    TestRace race(OnePointALevel());
    race.IncreaseScore(race.Bot(0), 2, true);
    TestRacer& player = race.Player();
    // The cache is taken at 0 points, before the player scores 5. Until it is cleared the player
    // is placed by the old score, behind the bot with 2, and the list has to be sorted again after
    // clearing.
    race.cachedPlayerScore = BotRace::CachedScore{player.score, player.sortingScore};
    race.IncreaseScore(player, 5, true);
    EXPECT_EQ(race.PlayerPlace(), 1);
    race.cachedPlayerScore.reset();
    race.Sort();
    EXPECT_EQ(race.PlayerPlace(), 0);
}

TEST(BotRacers, CountDownThroughEveryLevelThatFitsAndVerifyTheClockAtTenSeconds) {
    int verifications = 0;
    BotRules rules = OnePointALevel(60);
    rules.verifyServerTime = [&verifications] { ++verifications; };
    TestRace race(rules);
    TestRacer& bot = race.Bot(0);

    // The clock is verified on the step that arrives at 10 seconds, not on one that leaves it.
    bot.remainingSeconds = 11;
    race.AdvanceBot(bot, 1);
    race.AdvanceBot(bot, 1);
    EXPECT_EQ(verifications, 1) << "from 11 to 10 verifies, from 10 to 9 does not";

    bot.remainingSeconds = 5;
    race.AdvanceBot(bot, 400);
    // 5 s finish the first level, then 395 s run through six of 60 s and leave 25 s of the seventh.
    EXPECT_EQ(bot.score, 7);
    EXPECT_EQ(bot.levelIndex, 7);
    EXPECT_EQ(bot.remainingSeconds, 25);

    race.AdvanceBot(bot, 0);
    EXPECT_EQ(bot.remainingSeconds, 25) << "less than a second moves nothing";
}

TEST(BotRacers, ABotWithARankOutsideTheFiveStillCountsDown) {
    // No level length is given, so the race's own default has to supply one, even for a rank of 7.
    // After the level ends the rank has become VeryEasy.
    BotRules rules{.levelPoints = [](const BotRacer&) { return 1; }};
    TestRace race(rules);
    TestRacer& bot = race.Bot(0);
    bot.rank = static_cast<RacerRank>(7);
    bot.remainingSeconds = 1;
    race.AdvanceBot(bot, 5000);
    EXPECT_EQ(bot.rank, RacerRank::VeryEasy);
    EXPECT_GT(bot.remainingSeconds, 0);
}

TEST(BotRacers, AfterALastPlaceTheBotsAtTheBackLetThePlayerKeepUp) {
    for (const bool levelAdvances : {false, true}) {
        BotRules rules = OnePointALevel(10);
        rules.heldBackLevelAdvances = levelAdvances;
        TestRace race(rules);
        // Places count from 0, so 4 is the last of five. Three bots move to 5 points, which leaves
        // the player and the fourth bot at 0, the player ahead on the tie key. One point would
        // take that bot past the player, so it is withheld; heldBackLevelAdvances decides whether
        // its level still moves on.
        race.previousRank = 4;
        for (int bot = 0; bot < 3; ++bot) {
            race.IncreaseScore(race.Bot(bot), 5, true);
        }
        ASSERT_EQ(race.PlayerPlace(), 3);
        TestRacer& behind = race.Bot(3);
        behind.remainingSeconds = 10;
        race.AdvanceBot(behind, 10);
        EXPECT_EQ(behind.score, 0) << "it may draw level, not pass";
        EXPECT_EQ(behind.levelIndex, levelAdvances ? 1 : 0);

        TestRacer& leader = race.Bot(0);
        leader.remainingSeconds = 10;
        race.AdvanceBot(leader, 10);
        EXPECT_EQ(leader.score, 6) << "a bot on the podium scores as ever";
    }
}

TEST(BotRacers, GoldenNamesFollowTheChanceCounter) {
    // With the default rules a miss adds 1 to the counter and a golden name costs 15: 0 becomes 1,
    // then 1 - 15 = -14, then -13. The trophy rules add 10 for a miss, so -5 becomes 5.
    Random::Seed(3);
    TestRace quick(OnePointALevel());
    EXPECT_FALSE(quick.DrawGoldenName(false)) << "with the counter at 0 the first bot never has one";
    EXPECT_EQ(quick.goldenNameCounter, 1);
    EXPECT_TRUE(quick.DrawGoldenName(true));
    EXPECT_EQ(quick.goldenNameCounter, -14);
    EXPECT_FALSE(quick.DrawGoldenName(false));
    EXPECT_EQ(quick.goldenNameCounter, -13);

    BotRules trophy = OnePointALevel();
    trophy.goldenNameCost = 10;
    trophy.goldenNameGain = 10;
    TestRace trophyRace(trophy);
    trophyRace.goldenNameCounter = -5;
    EXPECT_FALSE(trophyRace.DrawGoldenName(false));
    EXPECT_EQ(trophyRace.goldenNameCounter, 5);
}

TEST(BotRacers, ARunawayPlayerHasAtMostTwoBotsHalveTheirCountdowns) {
    for (int seed = 0; seed < 20; ++seed) {
        Random::Seed(seed);
        TestRace race(OnePointALevel());
        // Halving rounds up: 21 gives 11 and 101 gives 51, while 300 gives 150. Twenty seeds vary
        // which bots are chosen, and fewer than two is also accepted.
        race.Bot(0).remainingSeconds = 20;
        race.Bot(1).remainingSeconds = 21;
        race.Bot(2).remainingSeconds = 101;
        race.Bot(3).remainingSeconds = 300;
        race.IncreaseScore(race.Player(), 3, true);
        race.CatchUpWithRunawayPlayer();
        int halved = 0;
        for (const auto& racer : race.racers) {
            halved += racer->remainingSeconds == 11 || racer->remainingSeconds == 51 || racer->remainingSeconds == 150;
        }
        EXPECT_LE(halved, 2);
        EXPECT_EQ(race.Bot(0).remainingSeconds, 20) << "20 s left is too little to hurry";
    }
}

TEST(BotRacers, MoveOnlyOnSynchronisedTimeAndNeverPastTheRacesHour) {
    TestRace race(OnePointALevel(60));
    const DateTime start = DateTime::Utc(2026, 3, 11, 12);
    DateTime lastKnown = start;
    const DateTime resumed = start.AddMinutes(150);
    // The race's hour ends at 13:00, long before the return at 14:30. From 12:30 that leaves 1800
    // seconds; from 13:10 the result is negative, -600, as the hour is already over.
    EXPECT_EQ(BotRace::LimitedPassedSeconds(start.AddMinutes(30), start, 3600, resumed), 1800);
    EXPECT_EQ(BotRace::LimitedPassedSeconds(start.AddMinutes(70), start, 3600, resumed), -600);

    EXPECT_EQ(race.TickBots(7200, start, lastKnown, 3600, false, resumed), 7200);
    EXPECT_EQ(lastKnown, start) << "the bots wait for the server's clock";
    EXPECT_EQ(race.Bot(0).score, 0);

    // Although 9000 seconds have passed, the bots move by the hour's 3600 and the remaining time
    // falls from 7200 to 3600. The last 20 of the 3500 seconds finish no level.
    EXPECT_EQ(race.TickBots(7200, start, lastKnown, 3600, true, resumed), 3600);
    EXPECT_EQ(lastKnown, resumed);
    // 100 s of the first level, then 3500 s of levels of 60 s.
    EXPECT_EQ(race.Bot(0).score, 1 + 3500 / 60);
}

TEST(QuickRaceRecords, KeepTheirStoredNamesAndReadAnAbsentRaceTimeAsZero) {
    QuickRaceData data = QuickRaceData::New();
    auto bot = std::make_shared<QuickRaceEvent::Racer>();
    bot->nickname = "<b>Mo</b>";
    bot->avatarId = 0;
    bot->remainingSeconds = 42;
    data.racers.push_back(bot);
    // A zero race time is left out of the JSON, while an avatar id of 0 is still written. Reading
    // must turn the absent time into 0, not into the full duration that New sets.
    data.remainingRaceTime = 0;
    const std::string json = Json::Write(data, JsonMode::OmitDefaults);
    EXPECT_THAT(json, testing::HasSubstr(R"("userAvatarId":0)"));
    EXPECT_THAT(json, testing::HasSubstr(R"("remainingSecondsForNewScore":42)"));
    EXPECT_THAT(json, testing::Not(testing::HasSubstr("remainingRaceTime")));
    const QuickRaceData read = Json::Read<QuickRaceData>(json);
    EXPECT_EQ(read.remainingRaceTime, 0);
    EXPECT_EQ(read.racers.at(0)->nickname, "<b>Mo</b>");
    EXPECT_EQ(read.racers.at(0)->avatarId, 0);
    EXPECT_EQ(QuickRaceData::New().remainingRaceTime, QuickRace::RACE_DURATION_IN_SECONDS);
}

} // namespace
