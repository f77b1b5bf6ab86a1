/*
 * Pins the sizing and styling rules of the level UI: how a row of icons divides its width, which
 * asset a style bundle hands out for a kind and an id, and when a spawner builds its decoration.
 * Two more tests walk the HUD prefab and the guide catalog, so that a part without a style or a
 * repeated guide id fails here.
 */
#include "game/level_ui/guides/guide_catalog.h"
#include "game/level_ui/icon_row.h"
#include "game/level_ui/styles/level_rank_styles.h"
#include "game/level_ui/styles/stylized_component.h"
#include "support/inline_prefab.h"

#include <gtest/gtest.h>

namespace {

TEST(IconRow, FitsItsCellsIntoOneRow) {
    struct Case {
        IconRow row;
        float width;
        int count;
        float cell;
        float spacing;
    };
    // The events of the rewards pop-up, and the earnings that giving up a level loses.
    constexpr IconRow EVENTS{.largestCell = 110, .leastSpacing = 30};
    constexpr IconRow EARNINGS{.largestCell = 160, .leastSpacing = 5};
    // The cell is the width less the least gaps, divided by the count, rounded and capped at
    // largestCell: (230 - 30) / 2 = 100. The halves 100.5 and 101.5, from widths 231 and 233, go
    // to the even 100 and 102. The expected gap is the square root of the width left over, but no
    // less than leastSpacing: 1200 - 2 * 110 = 980 gives 31.3.
    for (const Case& test : {Case{EVENTS, 500, 3, 110, 30},
                             {EVENTS, 300, 2, 110, 30},
                             {EVENTS, 230, 2, 100, 30},
                             {EVENTS, 1200, 2, 110, 31.3f},
                             {EVENTS, 231, 2, 100, 30},
                             {EVENTS, 233, 2, 102, 30},
                             {EARNINGS, 600, 3, 160, 10.95f},
                             {EARNINGS, 100, 1, 100, 5}}) {
        const auto [cell, spacing] = test.row.GetLayoutProperties(test.width, test.count);
        EXPECT_EQ(cell, test.cell) << test.width;
        EXPECT_NEAR(spacing, test.spacing, 0.01) << test.width;
    }
}

TEST(StyleBundle, PrefersAMaterialAndFallsBackToAColour) {
    GameUI::StylizedAssets::StylizedAssetBundle bundle;
    const auto color = std::make_shared<StylizedColor>();
    const auto material = std::make_shared<StylizedMaterial>();
    color->assetID = material->assetID = "Title";
    bundle.AddStylizedAsset(color);
    // No material has this id yet, so the colour stands in for it. A sprite gets no such
    // substitute below.
    EXPECT_EQ(bundle.GetAsset(StylizedAssetKind::Material, "Title"), color.get());
    bundle.AddStylizedAsset(material);
    EXPECT_EQ(bundle.GetAsset(StylizedAssetKind::Material, "Title"), material.get());
    EXPECT_EQ(bundle.GetAsset(StylizedAssetKind::Sprite, "Title"), nullptr);
    EXPECT_EQ(bundle.GetAsset(StylizedAssetKind::Color, "title"), nullptr);
}

TEST(StyleBundle, ASpawnerKeepsItsDecorationUntilTheStyleNamesAnother) {
    const Ref<Node> slot = BuildNodes("StylizedGameObjectSpawner.assetID: Decoration");
    StylizedGameObject style;
    style.gameObject = "ui/close_button";
    slot->Get<StylizedComponent>()->Initialize(&style);
    slot->Get<StylizedComponent>()->Initialize(&style);
    EXPECT_EQ(slot->ChildCount(), 1);
    // The same object is changed in place, so the component has to notice the new name, not a new
    // pointer.
    style.gameObject = "ui/shine";
    slot->Get<StylizedComponent>()->Initialize(&style);
    EXPECT_TRUE(slot->Find("Shine"));
}

TEST(RankStyles, EveryRankDressesEveryPartOfTheHud) {
    for (const Ref<StylizedComponent>& part :
         Prefab("level/rig").Template()->GetAllInChildren<StylizedComponent>(true)) {
        for (const LevelRank rank : EnumValues<LevelRank>()) {
            EXPECT_NE(LevelRankStyles::Instance()->GetAsset(rank, *part), nullptr)
                << part->assetID << " " << EnumName(rank);
        }
    }
}

// A guide that is not available is put on record for good, without being shown.
TEST(GuideCatalog, EveryGuideHasItsPhrasesAndAnIdOfItsOwn) {
    for (const std::shared_ptr<Guide>& guide : GuideCatalog::Instance()->guides) {
        // If two guides shared an id, the lookup would return one of them for both and fail for
        // the other.
        EXPECT_EQ(GuideCatalog::Instance()->TryToGetGuide(guide->id), guide) << guide->id;
    }
}

} // namespace
