/*
 * Checks how the bots of the masters league spend their time: how long a level takes them, when
 * they go to sleep and for how long. RacerScoreVariables is sampled over many random draws, and
 * the tests compare the extremes or the number of sleeps. ResetRemainingSecondsForNewScore joins
 * both decisions for one Racer and updates its session fields.
 */
#include "game/events/season_pass/masters_league/masters_league_data.h"

#include <gmock/gmock.h>

using namespace InGameEvents;
using namespace InGameEvents::ZudOrivEvent;

namespace {

// Enough for both ends of a range to turn up: the widest ranges below have 300 values, so even
// draws hit each about 13 times.
constexpr int DRAWS = 4000;

TEST(MastersLeagueBots, LevelTimesFollowTheRankOfTheBotAndOfTheLevel) {
    const std::tuple<MastersLeagueRacerRank, LevelRank, int, int> cases[] = {
        {MastersLeagueRacerRank::VeryHard, LevelRank::Normal, 75, 164},
        {MastersLeagueRacerRank::VeryHard, LevelRank::VeryHard, 124, 273},
        {MastersLeagueRacerRank::Medium, LevelRank::Bonus, 150, 329},
        {MastersLeagueRacerRank::Medium, LevelRank::VeryHard, 249, 547},
        {MastersLeagueRacerRank::Easy, LevelRank::Hard, 249, 548},
        {MastersLeagueRacerRank::VeryEasy, LevelRank::Normal, 250, 549},
    };
    for (const auto& [racer, level, shortest, longest] : cases) {
        int low = 1 << 30;
        int high = 0;
        for (int draw = 0; draw < DRAWS; ++draw) {
            const int seconds = RacerScoreVariables::GetLevelCompleteDuration(racer, level);
            low = std::min(low, seconds);
            high = std::max(high, seconds);
        }
        EXPECT_EQ(low, shortest) << EnumName(racer) << " " << EnumName(level);
        EXPECT_EQ(high, longest) << EnumName(racer) << " " << EnumName(level);
    }
}

TEST(MastersLeagueBots, HardBotsPlayLongSessionsBeforeTheySleep) {
    int sleeps53 = 0;
    int sleeps100 = 0;
    int sleepsWithoutScore = 0;
    for (int draw = 0; draw < DRAWS; ++draw) {
        // The result counts as 0 or 1, so each sum is the number of draws that ended in sleep.
        sleeps53 += RacerScoreVariables::IsRacerNeedsToSleep(10, MastersLeagueRacerRank::VeryHard, 53);
        sleeps100 += RacerScoreVariables::IsRacerNeedsToSleep(10, MastersLeagueRacerRank::VeryHard, 100);
        sleepsWithoutScore += RacerScoreVariables::IsRacerNeedsToSleep(0, MastersLeagueRacerRank::VeryEasy, 100);
    }
    EXPECT_EQ(sleeps53, 0);
    EXPECT_EQ(sleeps100, DRAWS);
    EXPECT_EQ(sleepsWithoutScore, 0);
}

TEST(MastersLeagueBots, AnEasyBotMaySleepRightAfterWaking) {
    int sleeps = 0;
    for (int draw = 0; draw < DRAWS; ++draw) {
        sleeps += RacerScoreVariables::IsRacerNeedsToSleep(3, MastersLeagueRacerRank::VeryEasy, 0);
    }
    // Only a draw of 0 out of 0..100 puts it to sleep.
    EXPECT_GT(sleeps, 0);
    // One draw in 101 makes about 40 sleeps out of 4000, well below the limit of 200.
    EXPECT_LT(sleeps, DRAWS / 20);
}

TEST(MastersLeagueBots, SleepsLengthenEveryThirdTimeAndStartANewSession) {
    Racer bot;
    bot.rank = MastersLeagueRacerRank::VeryEasy;
    bot.score = 5;
    std::vector<int> sleeps;
    for (int sleep = 0; sleep < 10; ++sleep) {
        // Filled again each round because the sleep sets it back to 0, and a session of 100 always
        // ends in a sleep.
        bot.sessionScore = 100;
        sleeps.push_back(ResetRemainingSecondsForNewScore(bot, LevelRank::Normal));
        EXPECT_EQ(bot.sessionScore, 0);
    }
    EXPECT_EQ(bot.sessionCount, 10);
    // Eight, nine and ten hours in seconds, three sleeps of each. The tenth sleep starts over at
    // eight hours.
    EXPECT_THAT(sleeps, testing::ElementsAre(28800, 28800, 28800, 32400, 32400, 32400, 36000, 36000, 36000, 28800));
}

TEST(MastersLeagueBots, ABotWithoutPointsPlaysInsteadOfSleeping) {
    Racer bot;
    bot.rank = MastersLeagueRacerRank::VeryEasy;
    bot.sessionScore = 100;
    const int seconds = ResetRemainingSecondsForNewScore(bot, LevelRank::Normal);
    // This is the playing time of a VeryEasy bot on a Normal level, far below the shortest sleep
    // of 28800 seconds.
    EXPECT_THAT(seconds, testing::AllOf(testing::Ge(250), testing::Le(549)));
    EXPECT_EQ(bot.sessionCount, 0);
    // Only a sleep counts a session and clears its score, so both stay as they were.
    EXPECT_EQ(bot.sessionScore, 100);
}

} // namespace
