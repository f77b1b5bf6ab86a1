/*
 * Puts single pieces at chosen spots, strikes them by pops, direct hits, falls or passing turns,
 * and checks the lives, state, sounds and goal scores that follow. A goal's score counts down from
 * the amount it was added with, so a goal of 3 that was served once reads 2. Tests that need a
 * fall call RestoreGravity after the pieces are placed. Pieces come from pools and can be handed
 * out again, so some tests clear the field midway and check that a reused piece carries nothing
 * over.
 */
#include "driver/stage.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/json.h"
#include "engine/physics/colliders.h"
#include "game/level/content/goals/padlock.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/block.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/catalogs/surprise_pack_spawn_ratios.h"
#include "support/piece_test.h"

namespace {

using enum UnitState;

class Blocks : public PieceTest {
protected:
    // A turn passes by popping a pair high up at (2, 5). The tests that call this keep their own
    // pieces at y 1 or below, so that the pop itself does not strike them.
    void PassTurn() { PopPairAt({2, 5}); }

    // Filters a copy, so the controller's own list stays whole. The result is a snapshot in the
    // controller's order: pieces that a later hit spawns are missing from it, so ask again after
    // each hit.
    static std::vector<Ref<Unit>> AllOf(UnitType type) {
        std::vector<Ref<Unit>> units = UnitsController::Instance()->allActiveUnits;
        std::erase_if(units, [type](const Ref<Unit>& unit) { return unit->unitType != type; });
        return units;
    }

    /// Bubbles near the centre that touch nothing, for thrown pieces to replace.
    void ScatterBubbles(int count) {
        // Fills rows of three from the bottom, two units apart: index 4 gives x = -2 + 1 * 2 = 0
        // and y = -2 + 1 * 2 = 0. A count of 6 covers the rows at y -2 and 0.
        for (int index = 0; index < count; ++index) {
            Put("bubble_blue", {-2.0f + index % 3 * 2, -2.0f + index / 3 * 2});
        }
        Step();
    }
};

TEST_F(Blocks, APopCracksWoodAndBreaksIceButOnlyARocketOpensACage) {
    const Ref<Block> wood = Put("wood_2", {-1, 0}).As<Block>();
    const Ref<Unit> frozen = Put("bubble_blue", {0, 1}, FrozenLocked);
    const Ref<Unit> caged = Put("bubble_green", {1, -1}, Caged);

    PopPairAt({0, 0});
    EXPECT_EQ(wood->lives, 1);
    // A right count of lives does not prove that the picture followed, so the sprite is compared
    // as well.
    EXPECT_EQ(wood->unitMainSpriteRenderer->GetSprite(), wood->Template()->GetMainSprite());
    EXPECT_EQ(AudioListener::TimesPlayed("WoodPop1"), 1);
    EXPECT_EQ(frozen->unitState, Unlocked);
    EXPECT_EQ(caged->unitState, Caged);

    // The rocket starts in the cage's row, y -1, so its flight crosses the cage at x 1. The blast
    // must use itself up on the cage and leave the bubble in play.
    TapPiece(Put("rocket_horizontal", {4, -1}));
    EXPECT_TRUE(IsInPlay(caged));
    EXPECT_EQ(caged->unitState, Unlocked);
}

TEST_F(Blocks, AHiveLandsAndFliesByTheCentreToItsGoal) {
    const std::shared_ptr<Goal> goal = AddGoal("hive", 3);
    const Ref<Unit> support = Put("bubble_red", {3, -5}), hive = Put("hive", {3, -3.9f});
    support->SetRigidbody(true);
    // A second red bubble beside the support makes the pair that the tap below pops.
    Put("bubble_red", {4, -5})->SetRigidbody(true);
    RestoreGravity();
    WaitSeconds(0.3f);
    // Resting on a bubble is not landing: the goal must still stand at 3 before the support goes.
    EXPECT_EQ(goal->score, 3);

    TapPiece(support);
    WaitUntilTrue("the bees", [] { return AudioListener::TimesPlayed("HiveBees") == 1; });
    // The hive fell at x 3, so being within one unit of the origin when the bees sound shows that
    // it flew to the centre first.
    EXPECT_LT(Length(hive->node->Position()), 1);
    Settle();
    EXPECT_EQ(goal->score, 2);
    // The listener holds its own number for display, apart from the goal's score, and both must
    // come down from 3 to 2.
    EXPECT_EQ(goal->listener->scoreOnUI, 2);
    EXPECT_FALSE(IsInPlay(hive));
}

TEST_F(Blocks, AFrozenHiveCountsOnlyOnceItIsFreed) {
    const std::shared_ptr<Goal> goal = AddGoal("hive", 3);
    const Ref<Unit> hive = Put("hive", {0, -6}, FrozenLocked);
    RestoreGravity();
    // Two seconds under gravity give a wrong count time to show before the hit frees the hive.
    WaitSeconds(2);
    EXPECT_EQ(goal->score, 3);

    Hit(hive);
    WaitUntilTrue("the hive to count", [&] { return goal->score == 2; });
}

TEST_F(Blocks, AKeyFallsOntoItsPadlockAndOpensIt) {
    // The padlock is set up by hand instead of through AddGoal, because it must itself be the
    // goal's listener. The goal of one key is handed to it and then registered with the level, so
    // that the key's arrival brings the score to 0 and opens it.
    const Ref<Padlock> padlock = ObjectPoolController::Instance()->GetObject<Padlock>(ObjectType::Padlock);
    padlock->node->SetPosition({0, -3});
    padlock->Reset();
    const auto goal = std::make_shared<Goal>(GameUnitCatalog::Instance()->GetGameUnit("key"), 1);
    padlock->SetGoal(goal);
    LevelManager::Instance()->RegisterGoalListener(goal, padlock);
    // Key, support and padlock share the column x 0, so the key drops straight onto the padlock
    // once the support is popped.
    const Ref<Unit> support = Put("bubble_red", {0, 0}), key = Put("key", {0, 1});
    support->SetRigidbody(true);
    Put("bubble_red", {1, 0})->SetRigidbody(true);
    RestoreGravity();

    TapPiece(support);
    WaitUntilTrue("the padlock to open", [] { return AudioListener::TimesPlayed("UnlockWithKey") == 1; });
    EXPECT_EQ(goal->score, 0);
    EXPECT_FALSE(IsInPlay(key));
}

// The lantern goes 2, 1, 2, 1, 2: a pop beside it takes a life, the next turn gives it back, a
// direct hit takes it again and the turn after that restores it at once. The dartboard flips
// between 0 and 1 with each turn, even when the pop is far away.
TEST_F(Blocks, LanternsAndDartboardsChangeWithTheTurns) {
    const Ref<Block> lantern = Put("lantern_2", {-1, 0}).As<Block>();
    const Ref<Block> dartboard = Put("dartboard_0", {2.1f, 0}).As<Block>();
    const Ref<Block> frozen = Put("lantern_1", {-3, -4}, FrozenLocked).As<Block>();

    PopPairAt({0, 0});
    EXPECT_EQ(lantern->lives, 1);
    EXPECT_EQ(dartboard->lives, 1) << "hidden during the pop, shown after it";
    WaitSeconds(0.5f);
    EXPECT_EQ(dartboard->unitMainSpriteRenderer->GetSprite(), dartboard->Template()->GetMainSprite());
    PassTurn();
    EXPECT_EQ(lantern->lives, 2);
    EXPECT_EQ(dartboard->lives, 0);
    // Two turns have passed for this one too, but a frozen lantern does not grow.
    EXPECT_EQ(frozen->lives, 1);

    Hit(lantern, PopResource::PopOne);
    PassTurn();
    EXPECT_EQ(lantern->lives, 2) << "a power-up gives no turn of grace";
}

TEST_F(Blocks, EachHitPlaysTheEffectsOfTheStageItBreaks) {
    using enum ObjectType;
    // Hides the fixture's Hit() inside this test, which is why the loop strikes through Pop
    // itself.
    struct Hit {
        ObjectType particle;
        std::string sound;
    };
    struct Case {
        std::string unitID;
        std::vector<Hit> hits;
    };
    // Hits are listed in the order they fall, from full lives to none, and an empty sound means
    // silence. The length of a list is also the number of pops after which the piece must be gone,
    // so a row with one hit too few fails at the end.
    const Case cases[] = {
        {"balloon", {{BalloonPopParticle, "BalloonPop"}}},
        {"jelly_red", {{JellyPopParticle, "JellyPop"}}},
        {"balloon_colorful_blue", {{BalloonColorfulPopParticle, "BalloonColorfulPop"}}},
        {"chocolate_egg_red",
         {{ChocolateEggPopParticle_2, "ChocolateEggPop2"}, {ChocolateEggPopParticle_1, "ChocolateEggPop1"}}},
        {"bush_3", {{BushPopParticle, "BushPop"}, {BushPopParticle, "BushPop"}, {BushPopParticle, "BushPop"}}},
        {"donut_2", {{DonutPopParticle_1, "DonutPop1"}, {DonutPopParticle_0, "DonutPop2"}}},
        {"hazelnut_2", {{HazelnutPopParticle_2, "HazelnutBreak"}, {HazelnutPopParticle_1, "HazelnutBreak"}}},
        {"lego_3", {{LegoPopParticle_1, "LegoPop1"}, {LegoPopParticle_1, "LegoPop1"}, {LegoPopParticle_0, "LegoPop2"}}},
        {"gemstone_3",
         {{ShellPopParticle, "LegoPop1"}, {ShellPopParticle, "LegoPop1"}, {ShellPopParticle, "LegoPop2"}}},
        {"strawberry_3",
         {{StrawberryPopParticle_3, "CupCakePop1"},
          {StrawberryPopParticle_2, "CupCakePop1"},
          {StrawberryPopParticle_1, "JellyPop"}}},
        {"piggy_2", {{PiggyPopParticle_2, "PiggyBankBreak2"}, {PiggyPopParticle, "PiggyBankBreak"}}},
        {"statue_3",
         {{StatuePopParticle, "LegoPop1"}, {StatuePopParticle, "LegoPop1"}, {StatuePopParticle, "LegoPop2"}}},
        {"watermelon_4",
         {{WatermelonPopParticle_2, "WatermelonPop2"},
          {WatermelonPopParticle_1, "WatermelonPop1"},
          {WatermelonPopParticle_1, "WatermelonPop1"},
          {WatermelonPopParticle_1, "WatermelonPop1"}}},
        {"wood_3", {{WoodPopParticle_1, "WoodPop1"}, {WoodPopParticle_1, "WoodPop1"}, {WoodPopParticle_0, "WoodPop2"}}},
        // The last hit lowers the lollipop to no life in silence, and its pop plays once.
        {"swirl_lollipop_3",
         {{SwirlLollipopPopParticle1, "SwirlLollipopPop"},
          {SwirlLollipopPopParticle1, "SwirlLollipopPop"},
          {SwirlLollipopPopParticle1, "SwirlLollipopPop"}}},
        {"snow_2", {{ChocolatePopParticle, ""}, {WoodPopParticle_0, ""}}},
        {"surprise_pack_3",
         {{SurprisePackPopParticle_3, "SurprisePackPop3"},
          {SurprisePackPopParticle_2, "SurprisePackPop2"},
          {SurprisePackPopParticle_1, "SurprisePackPop1"}}},
    };
    const Ref<ObjectPoolController> pools = ObjectPoolController::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitID);
        const Ref<Unit> piece = Put(c.unitID, {0, 0});
        for (std::size_t index = 0; index < c.hits.size(); ++index) {
            SCOPED_TRACE(index);
            const Hit& hit = c.hits[index];
            // Particles of an earlier hit may still be active, as the three of bush_3 share one
            // pool, so the test looks for one more than before and not for exactly one.
            const std::size_t before = pools->GetObjectPool(hit.particle).activeObjects.size();
            AudioListener::ClearHistory();
            piece->Pop(true, PopResource::PopOne);
            EXPECT_EQ(pools->GetObjectPool(hit.particle).activeObjects.size(), before + 1);
            std::vector<std::string> sounds;
            for (const PlayedSound& sound : AudioListener::History()) {
                sounds.push_back(sound.name);
            }
            // Comparing the whole list catches an extra sound as well as a missing one.
            EXPECT_EQ(sounds, hit.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{hit.sound});
            // A sound played again at once is heard once.
            WaitSeconds(1);
        }
        EXPECT_FALSE(IsInPlay(piece));
    }
}

TEST_F(Blocks, SnowSwallowsOnlyFreeBubblesThatNoGoalWants) {
    Put("snow_1", {0, 0});
    Put("bubble_orange", {1, 0});
    Put("bubble_green", {0, 1}, ChainLocked);
    Put("bubble_blue", {-1, 0});

    // Of the three neighbours just the blue bubble may go: the green one is chained and a goal
    // wants the orange. Two turns therefore end with two snows, not three.
    PassTurn();
    PassTurn();
    EXPECT_EQ(Stage::Count("snow_1"), 2);
    EXPECT_EQ(Stage::Count("bubble_blue"), 0);
    for (const Ref<Unit>& snow : AllOf(UnitType::Snow)) {
        // Kinematic bodies are not moved by forces, so grown snow has to stay put just like the
        // first.
        EXPECT_TRUE(snow->GetRigidbody()->IsKinematic());
    }
}

// A ball of size 3 splits into two of size 2 and those into four of size 1, which takes 1 + 2 + 4
// = 7 hits. The four smallest count for the goal, 9 - 4 = 5. The three splits throw 2 + 2 + 2 = 6
// halves, one for each scattered bubble, so no bubble may be left low on the field.
TEST_F(Blocks, ABigBallTakesSevenHitsForFourPointsAndItsHalvesReplaceBubbles) {
    const std::shared_ptr<Goal> goal = AddGoal("wool_ball_1", 9);
    Put("wool_ball_3", {0, -5});
    ScatterBubbles(6);

    int hits = 0;
    // The list is fetched anew each round because a hit replaces the ball with others. The limit
    // of 20 ends the loop if a ball never breaks.
    for (; !AllOf(UnitType::WoolBall).empty() && hits < 20; ++hits) {
        Hit(AllOf(UnitType::WoolBall).front());
        Settle();
        ExpectNothingReserved();
    }
    EXPECT_EQ(hits, 7);
    EXPECT_EQ(goal->score, 5);
    for (const Ref<Unit>& bubble : AllOf(UnitType::Bubble)) {
        EXPECT_GT(bubble->node->Position().y, 8) << "sent back to the top";
    }
}

TEST_F(Blocks, ThrownPiecesWithoutAPlaceFlyToTheTopAndSurviveAReset) {
    const Ref<Unit> pack = Put("hive_pack_1", {0, -5});
    // The pack throws three hives but finds two bubbles to replace, so exactly one is left to fly
    // to the top.
    ScatterBubbles(2);
    Hit(pack);
    Settle();
    const auto isAtTop = [](const Ref<Unit>& hive) { return hive->node->Position().y > 8; };
    EXPECT_EQ(AllOf(UnitType::Hive).size(), 3);
    EXPECT_EQ(std::ranges::count_if(AllOf(UnitType::Hive), isAtTop), 1);

    Clear();
    const Ref<Unit> cookie = Put("cookie_2", {0, -5});
    ScatterBubbles(2);
    Hit(cookie);
    // Short enough to clear the field while thrown pieces are still under way; their trails must
    // not outlive the reset.
    WaitSeconds(0.2f);
    Clear();
    WaitSeconds(0.5f);
    EXPECT_TRUE(ObjectPoolController::Instance()->GetObjectPool(ObjectType::UnitsTrail).activeObjects.empty());
    // The pool may hand back a piece that was cleared in mid-flight, so its collider has to be on
    // again.
    const Ref<Unit> reused = Put("cookie_1", {});
    EXPECT_TRUE(reused->GetCollider()->IsEnabled());
}

TEST_F(Blocks, AMachineProducesOnTheHitAfterItsLastLife) {
    const Ref<Unit> machine = Put("spawn_machine_2", {0, -5});
    machine->OnPlaced({GameUnitCatalog::Instance()->GetGameUnit("wood_1")}, "");
    ScatterBubbles(6);
    // Two hits use up the two lives and the third produces three pieces, after which the machine
    // starts over: 0, 0, 3, then 3, 3, 6. The six scattered bubbles give both batches their
    // places.
    for (const int made : {0, 0, 3, 3, 3, 6}) {
        Hit(machine);
        Settle();
        EXPECT_EQ(Stage::Count("wood_1"), made);
    }
    EXPECT_EQ(AllOf(UnitType::Wood).back()->node->LocalScale(), Vec2(1));
}

TEST_F(Blocks, ASurprisePackForgetsTheTableOfItsLastLife) {
    const SurprisePackSpawnRatios onlyTnt{{{.unitType = UnitType::TNT, .ratio = 1}}};
    const Ref<Unit> pack = Put("surprise_pack_1", {});
    pack->ParseCustomData(Json::Write(onlyTnt, JsonMode::Plain));
    Step();
    Hit(pack);
    EXPECT_EQ(Stage::Count("tnt"), 1);

    Clear();
    // Without the very same object from the pool the rest would prove nothing, hence the
    // assertion.
    ASSERT_EQ(Put("surprise_pack_1", {}), pack);
    Hit(pack);
    // TNT is a unit type of its own, so one Booster here means that the old table, which held TNT
    // alone, was not used.
    EXPECT_EQ(AllOf(UnitType::Booster).size(), 1);
}

TEST_F(Blocks, AShellSendsAGemToEachGoalAndABushShrinks) {
    const std::shared_ptr<Goal> first = AddGoal("gemstone_1", 3), second = AddGoal("gemstone_1", 5);
    Put("gemstone_1", {-1.1f, 0});
    const Ref<Unit> bush = Put("bush_3", {2.3f, 0});
    // Measured before the pop, as the bush changes its collider in place when it loses a life.
    const float width = bush->GetColliderExtents().x;

    PopPairAt({0, 0});
    EXPECT_EQ(first->listener->scoreOnUI, 2);
    EXPECT_EQ(second->listener->scoreOnUI, 4);
    EXPECT_LT(bush->GetColliderExtents().x, width);
}

} // namespace
