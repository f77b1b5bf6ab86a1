/*
 * Checks the rules that drive the weekly contest's bots and the message on its button. The bot
 * rules are random, so the tests fix the seed, draw many times and compare the extremes or the
 * number of hits with exact limits. The message rules are not random: a list of places is fed
 * through the tracker one by one, and the resulting change is turned into a text key.
 */
#include "engine/core/random.h"
#include "game/events/races/weekly_contest/weekly_contest_rules.h"

#include <gmock/gmock.h>

using namespace InGameEvents;
using InGameEvents::RacerSystem::RacerRank;

namespace {

// The widest range below, 415 to 912, has 498 values, so 4000 draws give about eight for each on
// average. With far fewer, the exact first and last second might not turn up.
constexpr int DRAWS = 4000;

TEST(WeeklyContestBots, TakeTheTimeOfTheirRankAndOfTheLevelsRank) {
    // The first and last second that each pair can draw.
    const std::tuple<RacerRank, LevelRank, int, int> cases[] = {
        {RacerRank::VeryHard, LevelRank::Normal, 75, 164},  {RacerRank::VeryHard, LevelRank::VeryHard, 124, 273},
        {RacerRank::Hard, LevelRank::Hard, 150, 328},       {RacerRank::Medium, LevelRank::Hard, 200, 438},
        {RacerRank::Easy, LevelRank::Bonus, 188, 411},      {RacerRank::Easy, LevelRank::VeryHard, 311, 684},
        {RacerRank::VeryEasy, LevelRank::Normal, 250, 549}, {RacerRank::VeryEasy, LevelRank::VeryHard, 415, 912},
    };
    // A fixed seed makes the draws repeat from run to run. Another seed, or more draws ahead of
    // these, changes which values appear.
    Random::Seed(7);
    for (const auto& [racer, level, first, last] : cases) {
        // Both start at the opposite extreme, so the first draw replaces them.
        int shortest = std::numeric_limits<int>::max();
        int longest = 0;
        for (int draw = 0; draw < DRAWS; ++draw) {
            const int seconds = WeeklyContestRules::LevelCompleteDuration(racer, level);
            shortest = std::min(shortest, seconds);
            longest = std::max(longest, seconds);
        }
        EXPECT_EQ(shortest, first) << EnumName(racer) << " " << EnumName(level);
        EXPECT_EQ(longest, last) << EnumName(racer) << " " << EnumName(level);
    }
}

TEST(WeeklyContestBots, SleepByTheLengthOfTheirSession) {
    // Score, rank, session, and whether every draw sends the bot to sleep (true) or none does (false).
    const std::tuple<int, RacerRank, int, bool> cases[] = {
        {0, RacerRank::VeryEasy, 100, false}, {5, RacerRank::VeryHard, 53, false}, {5, RacerRank::VeryHard, 100, true},
        {5, RacerRank::VeryEasy, 30, true},   {5, RacerRank::Medium, 9, false},    {5, RacerRank::Medium, 50, true},
    };
    Random::Seed(3);
    for (const auto& [score, rank, session, sleeps] : cases) {
        int slept = 0;
        for (int draw = 0; draw < DRAWS; ++draw) {
            // The bool adds 0 or 1, so the sum counts the draws that send the bot to sleep.
            slept += WeeklyContestRules::IsRacerNeedsToSleep(score, rank, session);
        }
        EXPECT_EQ(slept, sleeps ? DRAWS : 0) << EnumName(rank) << " session " << session;
    }
    // Here chance decides, so the count has to lie strictly between none and all.
    int slept = 0;
    for (int draw = 0; draw < DRAWS; ++draw) {
        slept += WeeklyContestRules::IsRacerNeedsToSleep(1, RacerRank::VeryEasy, 1);
    }
    EXPECT_GT(slept, 0) << "a slow bot may sleep after its first level";
    EXPECT_LT(slept, DRAWS);
}

TEST(WeeklyContestBots, SleepLongerEveryThirdSessionAndComeRoundAgain) {
    // The sleep grows from 8 to 9 to 10 hours, a step for every three sessions, and starts over at
    // nine. For 12 sessions, 12 / 3 = 4 and 4 % 3 = 1, which gives 9 hours or 32400 seconds.
    const std::pair<int, int> cases[] = {{0, 28800}, {2, 28800}, {3, 32400}, {5, 32400},
                                         {6, 36000}, {8, 36000}, {9, 28800}, {12, 32400}};
    for (const auto& [sessions, seconds] : cases) {
        EXPECT_EQ(WeeklyContestRules::SleepSeconds(sessions), seconds) << sessions;
    }
}

} // namespace

namespace {

/// The places that the player passes through, tracked from the first.
WeeklyContestRules::PlaceChange Track(const std::vector<int>& places) {
    // Empty before the first place, so a single place has nothing to be compared with and yields
    // no message.
    std::optional<WeeklyContestRules::PlaceChange> held;
    for (const int place : places) {
        held = WeeklyContestRules::TrackPlace(held, place);
    }
    // Needs at least one place; an empty list would leave nothing to dereference.
    return *held;
}

TEST(WeeklyContestMessages, TellAClimbByThePlaceReachedAndAFallOnlyFromTheFirstFour) {
    // Places count from zero, so 1 is the second place. A fall from 2 to 4 is told, while one from
    // 4 to 6 is not, because 4 is already the fifth place. A climb that is undone, as in 4, 2, 5,
    // leaves no message either.
    const std::tuple<std::vector<int>, std::string> cases[] = {
        {{5, 1}, "InGameEvents/WeeklyContest/SecondPlace"},
        {{5, 4}, "InGameEvents/WeeklyContest/PassedOpponent"},
        {{3, 7, 0}, "InGameEvents/WeeklyContest/FirstPlace"},
        {{4, 2}, "InGameEvents/WeeklyContest/ThirdPlace"},
        {{2, 4}, "InGameEvents/WeeklyContest/PassedByOpponent"},
        {{4, 6}, ""},
        {{4, 2, 5}, ""},
        {{6, 4, 6}, ""},
        {{3}, ""},
    };
    for (const auto& [places, key] : cases) {
        EXPECT_EQ(WeeklyContestRules::ButtonMessageKey(Track(places)), key) << testing::PrintToString(places);
    }
    EXPECT_EQ(Track({4, 2, 5}), (WeeklyContestRules::PlaceChange{5, -1}));
}

} // namespace
