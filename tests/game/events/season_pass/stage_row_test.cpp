/*
 * Checks how a section's item count sets its gift size and spacing: from 210 and -10, the size
 * falls by 25 per item after the first, the spacing by 10 after the second.
 */
#include "game/events/season_pass/ui/gift_container.h"

#include <gtest/gtest.h>

namespace {

using ZudOrivScreens::GiftContainer;

TEST(StageRow, GiftsShrinkAndCloseUpAsTheSectionHoldsMore) {
    struct Case {
        int itemCount;
        float size;
        float spacing;
    };
    for (const Case& given : {Case{0, 210, -10}, Case{1, 210, -10}, Case{2, 185, -10}, Case{3, 160, -20},
                              Case{4, 135, -30}, Case{5, 110, -40}}) {
        EXPECT_EQ(GiftContainer::ItemSize(given.itemCount), given.size) << given.itemCount;
        EXPECT_EQ(GiftContainer::Spacing(given.itemCount), given.spacing) << given.itemCount;
    }
}

} // namespace
