/*
 * Runs the list helpers on small literal lists and checks the exact order that comes out. Each
 * test changes copies, so the source list stays as the yardstick.
 */
#include "game/foundation/extensions/collections.h"

namespace {

using namespace Extensions;
using testing::ElementsAre;

const std::vector<int> NUMBERS{0, 1, 2, 3, 4, 5, 6, 7};

TEST(Collections, ASeedDecidesTheShuffle) {
    std::vector<int> shuffled = NUMBERS;
    Shuffle(shuffled, 5);
    EXPECT_NE(shuffled, NUMBERS);
    EXPECT_THAT(shuffled, testing::UnorderedElementsAreArray(NUMBERS));

    std::vector<int> byRatio = NUMBERS;
    // A ratio of 0 leaves the copy in order, so the full ratio below starts from the same list as
    // the plain shuffle and, with the same seed, must match it.
    ShuffleWithRatio(byRatio, 0, 5);
    EXPECT_EQ(byRatio, NUMBERS);
    ShuffleWithRatio(byRatio, 100, 5);
    EXPECT_EQ(byRatio, shuffled);

    std::vector<int> partly = NUMBERS;
    // With 4 as the bound, only the first four places may change.
    Shuffle(partly, 4, 5);
    EXPECT_TRUE(std::equal(partly.begin() + 4, partly.end(), NUMBERS.begin() + 4));
}

TEST(Collections, TheTwoMovesPlaceAForwardMoveDifferently) {
    std::vector<std::string> byIndex{"A", "B", "C", "D"};
    std::vector<std::string> byItem = byIndex;
    // By index, B is taken out first and put at place 3 of what is left, the end. By item, it
    // lands before D, which held place 3.
    Move(byIndex, 1, 3);
    Move(byItem, byItem[1], 3);
    EXPECT_THAT(byIndex, ElementsAre("A", "C", "D", "B"));
    EXPECT_THAT(byItem, ElementsAre("A", "C", "B", "D"));
    Move(byItem, "D", 0);
    EXPECT_THROW(Move(byItem, 0, 4), std::out_of_range);
    EXPECT_THAT(byItem, ElementsAre("D", "A", "C", "B"));
}

TEST(Collections, SortByTellsWhetherTheOrderChanged) {
    std::vector<int> list{2, 3, 1};
    EXPECT_TRUE(SortBy(list, [](int first, int second) { return second - first; }));
    EXPECT_FALSE(SortBy(list, std::greater()));
    EXPECT_THAT(list, ElementsAre(3, 2, 1));
}

} // namespace
