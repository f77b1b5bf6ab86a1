/*
 * Pins the rules of the match-3 mini-game that need no running board: piece identities, the mix of
 * pieces for a column, goals and level progress, the guided tap and the guides a level requires.
 * The last test loads each level named in the shipped catalog and checks its data against what
 * those rules and the piece catalog expect. A new level that names an unknown piece or whose grid
 * does not match its size fails there, under its own path.
 */
#include "engine/assets/assets.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/tutorial_manager.h"

#include <gtest/gtest.h>

#include <map>

using namespace MiniGames::Match3;

namespace {

// The main game has pieces of the same names.
using MiniGames::Match3::BoosterType;
using MiniGames::Match3::UnitColor;
using MiniGames::Match3::UnitIdentity;
using MiniGames::Match3::UnitType;

// Each part of an identity adds to its own decimal places, so different parts do not run into each
// other: 2 lives add 2 to the 20000000 of wood, red adds 500000 to the 10000000 of a block, and a
// bomb adds 40000 to the 90000000 of a booster.
TEST(Match3Rules, IdentitiesHashByKindColourBoosterAndLives) {
    EXPECT_EQ((UnitIdentity{UnitType::Wood, UnitColor::None, BoosterType::None, 2}).Hash(), 20000002);
    EXPECT_EQ((UnitIdentity{UnitType::Block, UnitColor::Red}).Hash(), 10500000);
    EXPECT_EQ((UnitIdentity{UnitType::Booster, UnitColor::None, BoosterType::Bomb}).Hash(), 90040000);
    // Lives left out are not the same as one life, so the two are separate pieces to any lookup by
    // hash.
    EXPECT_NE((UnitIdentity{UnitType::Wood, UnitColor::None, BoosterType::None, 1}).Hash(),
              (UnitIdentity{UnitType::Wood}).Hash());
}

TEST(Match3Rules, AColumnStackHandsOutItsRatiosInTheSameOrderEveryRound) {
    const UnitIdentity a{UnitType::Block, UnitColor::Blue};
    const UnitIdentity b{UnitType::Block, UnitColor::Red};
    const std::vector<SpawnRatio> ratios{{a, 2}, {b, 1}, {{UnitType::Block, UnitColor::Green}, 0}};
    const std::vector<UnitIdentity> first = UnitSpawner::StackOf(ratios);
    ASSERT_EQ(first.size(), 3u) << "a ratio of 0 adds nothing";
    EXPECT_EQ(std::ranges::count(first, a), 2);
    EXPECT_EQ(std::ranges::count(first, b), 1);
    // The order has to follow from the ratios alone; a fresh shuffle on each call would fail here.
    EXPECT_EQ(UnitSpawner::StackOf(ratios), first);
}

TEST(Match3Rules, GoalsCountDownToZeroOnceAndTheRecordRebuildsThemAfterAReset) {
    Goal goal(nullptr, 2);
    int completions = 0;
    std::vector<int> shown;
    goal.onComplete.push_back([&] { ++completions; });
    goal.onUpdate.push_back([&](int score) { shown.push_back(score); });
    // Two pieces are needed and four hits come, so the score goes 1, 0 and then stays. The last
    // two hits call neither onUpdate nor onComplete. The flag alternates to show that a hit counts
    // with either value.
    for (int hit = 0; hit < 4; ++hit) {
        goal.UpdateScore(hit % 2 == 0);
    }
    EXPECT_EQ(goal.score, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(shown, (std::vector{1, 0}));

    LevelData level("Test", 0);
    level.Initialize(2, 2);
    level.goalDatas = {{{UnitType::Block, UnitColor::Blue}, 0}};
    // The goals add up to 0 here, so the ratio must not be worked out by dividing by that sum.
    EXPECT_EQ(level.CompleteRatio(), 0) << "goals of no pieces complete nothing";
    level.goalDatas = {{{UnitType::Block, UnitColor::Blue}, 4}};
    // The goals were built from the first goalDatas by the earlier call. Changing the data later
    // does not reach them, so code that edits goalDatas must call Reset before it reads Goals
    // again.
    EXPECT_EQ(level.Goals().front()->maxScore, 0) << "kept until a reset";
    level.Reset();
    EXPECT_EQ(level.Goals().front()->maxScore, 4);
    level.Goals().front()->UpdateScore(false);
    // One of the 4 pieces is done.
    EXPECT_FLOAT_EQ(level.CompleteRatio(), 0.25f);
}

// An unlit piece is refused in each variation. Among the lit ones, IntroB passes only the target,
// which stands first in the list, so the order of that list matters; the other variations pass any
// lit piece.
TEST(Match3Rules, TheGuidedTapGateFollowsTheOpeningVariation) {
    const Ref<Unit> target = Node::Create("Target")->Add<Block>();
    const Ref<Unit> other = Node::Create("Other")->Add<Block>();
    const Ref<Unit> unlit = Node::Create("Unlit")->Add<Block>();
    const std::vector<Ref<Unit>> lit{target, other};
    EXPECT_FALSE(TutorialManager::IsTapAllowed("IntroC", {}, target)) << "nothing lit, nothing passes";
    struct Case {
        std::string variation;
        bool otherPasses;
    };
    // Any variation but the step-by-step one is treated as the free one, so the tutorial can always end.
    for (const Case& c : {Case{"IntroB", false}, {"IntroC", true}, {"", true}, {"IntroD", true}}) {
        SCOPED_TRACE(c.variation);
        EXPECT_TRUE(TutorialManager::IsTapAllowed(c.variation, lit, target));
        EXPECT_EQ(TutorialManager::IsTapAllowed(c.variation, lit, other), c.otherPasses);
        EXPECT_FALSE(TutorialManager::IsTapAllowed(c.variation, lit, unlit));
    }
}

// A requirement carries the ending Guide and the record does not, so WoodGuide is met by the
// recorded Wood. No list and an empty list both require nothing. In the last case LegoGuide is
// unseen, and one missing guide is enough to hold the level back.
TEST(Match3Rules, ALevelIsReadyOnlyWhenEachGuideItRequiresNamesOneThePlayerHasSeen) {
    // The main game records the guides the player has seen.
    QZPlayerPrefs::SetString(PlayerprefKeys::guides, R"({"ids": ["Wood", "Bush"]})");
    using Guides = std::optional<std::vector<std::string>>;
    const struct {
        Guides required;
        bool ready;
    } cases[] = {{std::nullopt, true},
                 {std::vector<std::string>{}, true},
                 {std::vector<std::string>{"WoodGuide"}, true},
                 {std::vector<std::string>{"WoodGuide", "BushGuide"}, true},
                 {std::vector<std::string>{"WoodGuide", "LegoGuide"}, false}};
    for (const auto& [required, ready] : cases) {
        LevelData level;
        level.requiredGuides = required;
        EXPECT_EQ(level.IsReadyToPlay(), ready) << (required ? required->size() : 0);
    }
}

TEST(Match3Rules, EveryShippedLevelHasGoalsAMixWithoutBoostersAndKnownPieces) {
    const auto catalog = Assets::Load<LevelCatalog>("Match3LevelCatalog");
    ASSERT_FALSE(catalog->levels.empty());
    for (const std::string& path : catalog->levels) {
        SCOPED_TRACE(path);
        // Levels go through the game's own reader, so one that it cannot turn into goals and a
        // grid fails here too.
        const LevelData level = GameManager::GetLevelData(Assets::Text(path));
        EXPECT_FALSE(level.goalDatas.empty());
        for (const GoalData& goal : level.goalDatas) {
            EXPECT_GT(goal.score, 0);
            EXPECT_TRUE(GameUnitCatalog::Instance()->GetGameUnit(goal.unitIdentity));
            if (goal.unitIdentity.type == UnitType::Wood || goal.unitIdentity.type == UnitType::Lego) {
                EXPECT_EQ(goal.unitIdentity.lives, 0) << "obstacles are counted when they break";
            }
        }
        int total = 0;
        for (const SpawnRatio& ratio : level.defaultSpawnRatios) {
            total += ratio.ratio;
            EXPECT_NE(ratio.unitIdentity.type, UnitType::Booster);
        }
        // A ratio of 0 adds nothing to a stack, so a mix made only of zeros would leave no piece
        // to spawn.
        EXPECT_GT(total, 0);
        // The sizes are asserted before the cells are read, and each row must be as wide as the
        // level says. The spawn ratios have one entry for each column.
        ASSERT_EQ(static_cast<int>(level.gridData.size()), level.row);
        EXPECT_EQ(static_cast<int>(level.spawnRatios.size()), level.column);
        for (const auto& row : level.gridData) {
            ASSERT_EQ(static_cast<int>(row.size()), level.column);
            for (const CellData& cell : row) {
                // Only a filled cell has to name a known piece; the identity of the others is not
                // checked.
                if (cell.cellState == CellState::Filled) {
                    EXPECT_TRUE(GameUnitCatalog::Instance()->GetGameUnit(cell.unitIdentity));
                }
            }
        }
        EXPECT_TRUE(level.IsReadyToPlay());
    }
}

} // namespace
