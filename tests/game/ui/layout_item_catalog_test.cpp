/*
 * Checks the look-ups that dress a list row: badge and text material by rank, and colours,
 * background and letter spacing by flags.
 */
#include "game/ui/catalogs/layout_item_catalog.h"

#include <gtest/gtest.h>

using Menu::UI::LayoutItemCatalog;

TEST(LayoutItemCatalog, RanksOutsideTheListTakeTheNearestEndsLook) {
    // Ranks are clamped to the list: -3 and 0 get the look of rank 1, and 40 gets the same badge
    // as 4.
    const struct {
        int rank;
        const char* badge;
    } cases[] = {{-3, "events/medal_yellow"}, {0, "events/medal_yellow"}, {1, "events/medal_yellow"},
                 {2, "events/medal_steel"},   {4, "ui/badge_purple"},     {40, "ui/badge_purple"}};
    for (const auto& each : cases) {
        EXPECT_EQ(LayoutItemCatalog::GetRankBackgroundImage(each.rank).Name(), each.badge) << each.rank;
    }
    EXPECT_EQ(LayoutItemCatalog::GetRankTextMaterial(0), LayoutItemCatalog::GetRankTextMaterial(1));
}

TEST(LayoutItemCatalog, APassHolderIsGoldInAnyRowAndTheRowKeepsItsOwnBackground) {
    const Color gold = *Color::Parse("#FFDE69FF");
    // The second flag is the pass. With it set, the first flag makes no difference to the text
    // colour, while GetBackgroundImage does not take the pass at all.
    EXPECT_EQ(LayoutItemCatalog::GetMainTextColor(false, true), gold);
    EXPECT_EQ(LayoutItemCatalog::GetMainTextColor(true, true), gold);
    EXPECT_NE(LayoutItemCatalog::GetMainTextColor(false, false), gold);
    EXPECT_EQ(LayoutItemCatalog::GetBackgroundImage(false).Name(), "ui/card_cream");
    EXPECT_EQ(LayoutItemCatalog::GetBackgroundImage(true).Name(), "ui/card_yellow");
    EXPECT_GT(LayoutItemCatalog::GetMainTextCharacterSpacing(true),
              LayoutItemCatalog::GetMainTextCharacterSpacing(false));
    EXPECT_EQ(LayoutItemCatalog::GetTitleTextColor(true), LayoutItemCatalog::GetInnerTextColor(true));
}
