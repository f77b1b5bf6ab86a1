#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/events/races/streak_race/streak_race.h"
#include "game/events/races/strike_cup/strike_cup.h"

#include <gmock/gmock.h>

using namespace InGameEvents;
using namespace InGameEvents::RacerSystem;

namespace {

TEST(LadderRaceBots, TakeLongerForWeakerRanksAndHarderLevels) {
    // The bounds round half to even: 0.45 x 550 = 247.5 gives 248, so a Hard bot never takes 248 seconds.
    const std::tuple<RacerRank, LevelRank, int, int> cases[] = {
        {RacerRank::VeryHard, LevelRank::Normal, 75, 164},  {RacerRank::Hard, LevelRank::Normal, 112, 247},
        {RacerRank::Medium, LevelRank::Normal, 150, 329},   {RacerRank::Easy, LevelRank::Normal, 188, 411},
        {RacerRank::VeryEasy, LevelRank::Normal, 250, 549}, {RacerRank::VeryEasy, LevelRank::VeryHard, 415, 912},
        {RacerRank::VeryEasy, LevelRank::Bonus, 250, 549},
    };
    Random::Seed(7);
    for (const auto& [rank, levelRank, least, most] : cases) {
        int shortest = std::numeric_limits<int>::max();
        int longest = 0;
        for (int draw = 0; draw < 20000; ++draw) {
            const int seconds = LadderRace::LevelCompleteDuration(rank, levelRank);
            shortest = std::min(shortest, seconds);
            longest = std::max(longest, seconds);
        }
        EXPECT_EQ(shortest, least) << EnumName(rank) << " " << EnumName(levelRank);
        EXPECT_EQ(longest, most) << EnumName(rank) << " " << EnumName(levelRank);
    }
}

TEST(LadderRaceBots, SleepAfterASessionAsLongAsTheirRankAllows) {
    // (score, rank, session) -> whether every draw, or none, puts the bot to sleep.
    const std::tuple<int, RacerRank, int, bool> cases[] = {
        {0, RacerRank::VeryEasy, 100, false}, // a bot without points never sleeps
        {5, RacerRank::VeryEasy, 100, true},  // a long session always ends in a sleep
        {5, RacerRank::VeryEasy, 30, true},   // 3.33 x 30 passes every draw up to 100
        {5, RacerRank::VeryHard, 53, false},  // below the hardest rank's least draw of 54
        {5, RacerRank::VeryHard, 100, true},  {5, RacerRank::Medium, 9, false}, // 2 x 9 is below the least draw of 19
    };
    Random::Seed(3);
    for (const auto& [score, rank, session, sleeps] : cases) {
        for (int draw = 0; draw < 500; ++draw) {
            ASSERT_EQ(LadderRace::IsRacerNeedsToSleep(score, rank, session), sleeps)
                << score << " " << EnumName(rank) << " " << session;
        }
    }
}

TEST(LadderRaceRecords, TheCupWritesEveryMemberAndTheStreakRaceOnlyWhatIsSet) {
    StrikeCupData cup;
    cup.racers.push_back(std::make_shared<StrikeCupEvent::Racer>());
    const std::string cupText = Json::Write(cup, JsonMode::WriteNulls);
    for (const char* member :
         {"\"strikeCupState\":0", "\"score\":0", "\"tryCountOffset\":0", "\"previousRankOfCurrentPlayer\":0",
          "\"remoteInfo\":null", "\"avatarId\":null", "\"sessionScore\":0"}) {
        EXPECT_THAT(cupText, testing::HasSubstr(member));
    }
    StreakRaceData streak;
    streak.streakCount = 3;
    const std::string streakText = Json::Write(streak, JsonMode::OmitDefaults);
    EXPECT_THAT(streakText, testing::HasSubstr("\"streakCount\":3"));
    EXPECT_THAT(streakText, testing::Not(testing::HasSubstr("failCount")));
    const StreakRaceData read = Json::Read<StreakRaceData>(streakText);
    EXPECT_EQ(read.streakCount, 3);
    EXPECT_EQ(read.state, LadderRaceState::Passive);
}

} // namespace
