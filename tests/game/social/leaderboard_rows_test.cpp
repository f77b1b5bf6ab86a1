/*
 * Checks that a leaderboard score keeps its digits as they are: 1234567 gets neither separators
 * nor an exponent, 12.25 keeps its fraction and 57 gains none.
 */
#include "game/social/leaderboards/leaderboard_item_ui.h"

#include <gmock/gmock.h>

using Social::Leaderboards::ItemUI;

namespace {

TEST(LeaderboardRows, AScoreReadsInPlainDigitsWithoutGroupingAndAFractionOnlyWhenItHasOne) {
    const std::pair<double, std::string> cases[] = {
        {0, "0"},
        {57, "57"},
        {0.5, "0.5"},
        {12.25, "12.25"},
        {999999, "999999"},
        {1234567, "1234567"},
        {450000012, "450000012"},
    };
    for (const auto& [score, shown] : cases) {
        EXPECT_EQ(ItemUI::ScoreText(score), shown) << score;
    }
}

} // namespace
