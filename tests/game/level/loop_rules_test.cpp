#include "game/level/loop/game_status.h"
#include "game/level/loop/highlight/highlight_system.h"

#include <gtest/gtest.h>

TEST(GameStatus, OnlySingleFlagsImplyOthers) {
    using enum GameStatus;
    const std::pair<GameStatus, int> cases[] = {
        {StartAnimationPlaying, 66},      {Playing, 4}, {Fail, 2080}, {Leaving, 6176}, {PopAllUnits, 73760},
        {Playing | DisplayingGuide, 1028}};
    for (const auto& [status, stored] : cases) {
        EXPECT_EQ(static_cast<int>(WithImpliedFlags(status)), stored) << ToString(status);
    }
    EXPECT_EQ(ToString(WithImpliedFlags(StartAnimationPlaying)), "Starting, StartAnimationPlaying");
    EXPECT_EQ(ToString(GameStatus{}), "0");
}

TEST(HintInterval, ComesFromTheLastPairThatThePlayerHasReached) {
    const std::tuple<const char*, int, int> cases[] = {{"1,7,20,4,50,3", 30, 4}, {"1,7,20,4,50,3", 10, 7},
                                                       {"1,7,20,4,50,3", 0, 5},  {"1,7,20", 30, 5},
                                                       {"1,7,x,4", 30, 7},       {"", 30, 5}};
    for (const auto& [text, playedLevels, seconds] : cases) {
        EXPECT_EQ(HighlightSystem::GetAutoHighlightInterval(text, playedLevels), seconds) << text;
    }
}
