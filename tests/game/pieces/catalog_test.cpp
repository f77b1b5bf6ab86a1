/*
 * Checks the piece rules that stored levels and shipped assets depend on: unit hashes, template
 * lookup, padlock sprites, cage burst sizes and booster sizes. The catalog tests parse inline YAML
 * through the asset loader, then look units up by ID, by identity and by usage type. Others read
 * the shipped catalogs through their shared instances, so a change to those assets can fail them
 * without any code change.
 */
#include "engine/core/yaml.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/catalogs/color_catalog.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/locks/state_object.h"

#include <gmock/gmock.h>

namespace {

std::shared_ptr<GameUnitCatalog> CatalogOf(std::string_view yaml) {
    return FromAsset<std::shared_ptr<GameUnitCatalog>>(Yaml::Parse(yaml, "catalog.yaml"));
}

TEST(UnitIdentity, HashesAsStoredDataExpects) {
    // These numbers match data already stored, so they must not move. Each part has its own
    // decimal places: three lives add 3 to the units.
    EXPECT_EQ(UnitIdentity(UnitType::Bubble, UnitColor::Red).GetHashCode(), 10'500'000);
    EXPECT_EQ(UnitIdentity(UnitType::Wood, 3).GetHashCode(), 20'000'003);
    EXPECT_EQ(UnitIdentity(UnitType::Booster, BoosterType::Bomb).GetHashCode(), 90'040'000);
    EXPECT_EQ(UnitIdentity(UnitType::Flag, UnitColor::None, UnitState::Caged, BoosterType::None, 0).GetHashCode(),
              750'000'400);
}

TEST(GameUnitCatalog, SpellsOutVariantsAndLetsTheFirstOfTwoWin) {
    // A list such as lives: [2, 1] makes one template per value. wood_1 and plank then share the
    // identity Wood with 1 life, and the earlier one answers for it.
    const auto catalog = CatalogOf(R"(
gameUnits:
  - {lives: [2, 1], unitID: wood_$lives, unitType: Wood, unitDefaultLives: $lives}
  - {unitID: plank, unitType: Wood, unitDefaultLives: 1}
  - {colors: [red, blue], unitID: jelly_$color, unitType: Jelly, unitColor: $color}
)");
    EXPECT_EQ(catalog->GetGameUnit(UnitIdentity(UnitType::Wood, 1))->unitID, "wood_1");
    EXPECT_EQ(catalog->GetGameUnit("plank")->unitDefaultLives, 1);
    EXPECT_EQ(catalog->GetGameUnit(UnitIdentity(UnitType::Wood, 3)), nullptr);

    std::vector<std::string> listed;
    for (const auto& unit : catalog->GetGameUnitsByUsageType(GameUnit::UsageType::None)) {
        listed.push_back(unit->unitID);
    }
    // Not file order: wood_2 is spelled out first yet comes last, while wood_1 and plank, which
    // tie, keep theirs.
    EXPECT_THAT(listed, testing::ElementsAre("jelly_blue", "jelly_red", "wood_1", "plank", "wood_2"));
}

TEST(GameUnitCatalog, NamesTheLineOfAnUnknownTemplate) {
    EXPECT_THAT([] { FromAsset<std::shared_ptr<GameUnit>>(Yaml::Parse("bubble_mauve", "level.yaml")); },
                testing::ThrowsMessage<ValueError>(testing::HasSubstr("level.yaml:1")));
}

TEST(GameUnitCatalog, ShipsOneTemplateForEachIdentityAndId) {
    const auto& catalog = GameUnitCatalog::Instance();
    for (const auto& unit : catalog->gameUnits) {
        // Of two templates with one key the lookup returns the first, so the second would fail
        // here.
        EXPECT_EQ(catalog->GetGameUnit(unit->unitID), unit) << unit->unitID;
        EXPECT_EQ(catalog->GetGameUnit(unit->GetUnitIdentity()), unit) << unit->unitID;
    }
}

TEST(ColorCatalog, GivesEachColourItsOwnPadlock) {
    EXPECT_EQ(ColorCatalog::Instance()->GetPadlockSprite(UnitColor::Pink).Name(), "pieces/padlock_pink");
    EXPECT_EQ(ColorCatalog::Instance()->GetPadlockSprite(UnitColor::None).Name(), "pieces/padlock_steel");
}

TEST(CageStateObject, SnapsItsBurstToWholeBars) {
    const auto plain = CageStateObject::GetSpriteSizeValues({1, 1});
    EXPECT_NEAR(plain.spriteSize.x, 1.18f, 1e-4f);
    EXPECT_NEAR(plain.spriteScaleRatio, 1, 1e-4f);

    const auto wide = CageStateObject::GetSpriteSizeValues({1.2f, 0.8f});
    // Plain scaling would give 1.18 × 1.2 = 1.416; the snapped width is larger.
    EXPECT_NEAR(wide.spriteSize.x, 1.49f, 1e-4f);
    EXPECT_EQ(wide.spriteTileMultiplier, 0);
}

TEST(Booster, TakesItsSizeFromTheGroup) {
    using enum BoosterSize;
    // Size does not grow steadily with the count: 3 is already Large. The other counts sit on the
    // edges, 5 to 6 and 9 to 10.
    for (const auto& [count, size] :
         {std::pair{3, Large}, {4, Small}, {5, Small}, {6, Medium}, {9, Medium}, {10, Large}}) {
        EXPECT_EQ(Booster::SizeOf(count), size) << count;
    }
}

} // namespace
