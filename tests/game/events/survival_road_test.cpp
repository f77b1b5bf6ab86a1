/*
 * Checks the arithmetic behind the survival race and its panels with plain numbers: the gold
 * share, the racers lost in a step, the avatars that fall, the cell size and the pace of arrivals.
 * The functions are called on their classes directly, so no panel or running event is built.
 */
#include "game/events/races/survival_road/survival_road.h"
#include "game/events/races/survival_road/survival_road_full_screen_panel.h"
#include "game/events/races/survival_road/survival_road_panels.h"
#include "game/events/races/survival_road/survival_road_reward_panel.h"

#include <gmock/gmock.h>

using namespace InGameEvents;

namespace {

TEST(SurvivalRoad, TheShareIsRoundedToEvenThenUpToTensAndNeverDividesByNobody) {
    const std::tuple<int, int, int> cases[] = {
        {10000, 7, 1430}, // 1428.57
        {10000, 8, 1250},
        {5000, 3, 1670}, // 1666.67
        {5000, 4, 1250},
        {25, 2, 20}, // 12.5 goes to 12 first
        {10000, 1, 10000},
        // A share of the whole field in a step leaves nobody to divide by.
        {10000, 0, 10000},
    };
    // 10000 among 7 is 1428.57, which rounds to 1429 and then goes up to 1430. 1250 is already a
    // multiple of ten and stays.
    for (const auto& [gold, others, share] : cases) {
        EXPECT_EQ(SurvivalRoad::ShareOf(gold, others), share) << gold << " among " << others;
    }
}

TEST(SurvivalRoad, AStepRemovesTheDrawnShareTruncated) {
    // 24.75 becomes 24, and the 75 racers that remain feed the next line, where 18.75 becomes 18.
    EXPECT_EQ(SurvivalRoad::EliminatedBy(0.25f, 99), 24);
    EXPECT_EQ(SurvivalRoad::EliminatedBy(0.25f, 75), 18);
    EXPECT_EQ(SurvivalRoad::EliminatedBy(0, 99), 0);
}

TEST(SurvivalRoad, OneToFourAvatarsFallAStepTheLastOnesAndThePlayersLastAfterALoss) {
    const std::tuple<int, int> falls[] = {{0, 0}, {2, 2}, {3, 3}, {20, 3}, {21, 4}, {80, 4}};
    for (const auto& [eliminated, fallen] : falls) {
        EXPECT_EQ(SurvivalRoadFullScreenPanel::GetFallenAvatarCount(eliminated), fallen) << eliminated;
    }
    // The first three entries are the ones that fall. After a loss index 0 takes the third of
    // these places, and 3, 2 and 1 move back by one.
    EXPECT_THAT(SurvivalRoadFullScreenPanel::GetAvatarIndexes(6, 3, false), testing::ElementsAre(5, 4, 3, 2, 1, 0));
    EXPECT_THAT(SurvivalRoadFullScreenPanel::GetAvatarIndexes(6, 3, true), testing::ElementsAre(5, 4, 0, 3, 2, 1));
    EXPECT_THAT(SurvivalRoadFullScreenPanel::GetAvatarIndexes(1, 1, true), testing::ElementsAre(0));
}

TEST(SurvivalRoad, TheSurvivorsFillTwoRowsOfCellsOfAtMostTwoHundred) {
    const std::tuple<float, int, int> cases[] = {
        {1000, 2, 200},
        {1000, 13, 143},
        {1000, 6, 200},
        {600, 6, 200},
        {500, 6, 167},
        // With one other racer left nobody is laid out; the division stays defined.
        {1000, 0, 200},
    };
    // The count is halved upwards into columns: 13 racers need 7, and 1000 / 7 rounds to 143. Two
    // racers need one column, where the cap of 200 applies.
    for (const auto& [width, count, side] : cases) {
        EXPECT_EQ(SurvivalRoadRewardPanel::CellSizeFor(width, count), side) << width << " / " << count;
    }
}

TEST(SurvivalRoad, TheLineUpSpeedsUpAndNeverWaitsLessThanNothing) {
    EXPECT_EQ(SurvivalRoadEntryPanel::ArrivalGapMilliseconds(1.5f, 0), 50);
    EXPECT_EQ(SurvivalRoadEntryPanel::ArrivalGapMilliseconds(1.5f, 27), 0);
    EXPECT_EQ(SurvivalRoadEntryPanel::ArrivalGapMilliseconds(1.5f, 28), 0);
    // The loop compares each gap with the next one, so it stops one short of the last shown racer.
    for (int index = 0; index < SurvivalRoad::SHOWN_RACER_COUNT_IN_UI - 1; ++index) {
        EXPECT_GE(SurvivalRoadEntryPanel::ArrivalGapMilliseconds(2, index), 0) << index;
        EXPECT_LE(SurvivalRoadEntryPanel::ArrivalGapMilliseconds(2, index + 1),
                  SurvivalRoadEntryPanel::ArrivalGapMilliseconds(2, index));
    }
    EXPECT_EQ(SurvivalRoadEntryPanel::ArrivalGapMilliseconds(2, 28), 0);
}

} // namespace
