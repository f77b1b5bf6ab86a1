/*
 * Compares computed paths, arc positions and rectangle corners with points worked out by hand,
 * then checks how a scroll list centres a row. Points are compared with a small tolerance because
 * they come from float arithmetic.
 */
#include "engine/ui/scroll_view.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/extensions/rects.h"
#include "support/inline_prefab.h"

#include <gtest/gtest.h>

namespace {

using namespace Extensions;

void ExpectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    // The sizes must agree before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t index = 0; index < actual.size(); ++index) {
        EXPECT_LT(Distance(actual[index], expected[index]), 1e-3f) << "point " << index;
    }
}

TEST(CurvedPaths, BowToTheAskedSideOrAwayFromTheOtherPoint) {
    // The bow is 1.5 high in the middle and three quarters of that, 1.125, a quarter of the way
    // from each end.
    ExpectPoints(GetCurvedLocalPath({4, 0}, {0, 0}, 1), {{4, 0}, {3, 1.125f}, {2, 1.5f}, {1, 1.125f}, {0, 0}});
    ExpectPoints(GetLongCurvedLocalPath({0, 5}, {2.5f, 0}),
                 {{2.5f, 0}, {1.875f, -0.75f}, {1.25f, -1}, {0.625f, -0.75f}, {0, 0}});
    ExpectPoints(GetCurvedPath({0, -3}, {0, 0}, {8, 0}), {{0, -3}, {0, 0}, {2, 3}, {4, 4}, {6, 3}, {8, 0}});
    // Two equal points have no direction to bow in; the path is that point five times.
    ExpectPoints(GetCurvedPath({1, 1}, {1, 1}), std::vector<Vec2>(5, {1, 1}));
}

TEST(Arcs, AreFilledFromLeftToRightAndFromTheOutsideIn) {
    ExpectPoints(GetPositionsOnArc({0, 0}, 1, 0, 180, 3, true), {{-1, 0}, {0, 1}, {1, 0}});
    // Without the closing place the step is 180 / 2, so the right end stays free.
    ExpectPoints(GetPositionsOnArc({0, 0}, 1, 0, 180, 2, false), {{-1, 0}, {0, 1}});
    ExpectPoints(GetPositionsOnArc({0, 0}, 1, 0, 180, 1, true), {{0, 1}});

    // The outer arc takes three at steps of 90 / 4, the inner one the other two at steps of 90 /
    // 3.
    const float angles[] = {112.5f, 90, 67.5f, 105, 75};
    for (int index = 0; index < 5; ++index) {
        ExpectPoints({GetPositionOnMultipleArcs({0, 0}, 2, 1, 90, 3, 5, index, false)},
                     {Rotated({index < 3 ? 3 : 2, 0}, angles[index])});
    }
}

TEST(Rects, ANewPivotLeavesTheRectangleInPlace) {
    // Uneven scale, mirroring and rotation together would expose a pivot shift that left one of
    // them out.
    const Ref<Node> rect = BuildNodes("{size: [100, 50], at: [7, 9], scale: [2, -1], rotation: 30}");
    const std::vector before{GetTopPosition(rect), GetLeftPosition(rect)};
    SetPivot(rect, {0, 0});
    ExpectPoints({GetTopPosition(rect), GetLeftPosition(rect)}, before);
}

TEST(Rects, FocusCentresAnItemAsFarAsTheListAllows) {
    const Ref<Node> list = BuildNodes("{use: ui/scroll_list, rows: [{name: Row$n, repeat: 30, size: [800, 100]}]}");
    const auto view = list->Get<ScrollView>();
    // The end rows cannot reach the centre, so the position stops at 1 for the top and 0 for the
    // bottom.
    EXPECT_EQ(CalculateFocusedScrollPosition(view, list->Find("Row1")).y, 1);
    EXPECT_EQ(CalculateFocusedScrollPosition(view, list->Find("Row30")).y, 0);
    FocusOnItem(view, list->Find("Row12"));
    EXPECT_NEAR(list->Find("Row12")->Position().y, list->Position().y, 0.01f);
}

} // namespace
