/*
 * Plays short turns on a hand-built board and checks what they do to it: how snow spreads, which
 * bubbles get painted, when a machine closes, how boosters drop in and which drags are reported.
 * Each case places its pieces with Put, acts by touch or by calling a controller, and then reads
 * the result from the live pieces, the spawner or the tracked events. Much of this happens over
 * time, so the waits between an action and its check belong to the rule being tested. Three cases
 * end with ExpectNothingReserved, after the board has settled.
 */
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "game/economy/inventory/inventory_item_type.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/blocks/machines/cannon.h"
#include "support/piece_test.h"

namespace {

class TurnRules : public PieceTest {
protected:
    static int CountOf(UnitType type) { return static_cast<int>(All(type).size()); }

    static UnitSpawner& Spawner() { return *LevelManager::Instance()->unitsSpawner; }

    // The count runs over the backend's whole list of events, so a caller compares two readings
    // instead of expecting an absolute number. The quarter second lets an event from the latest
    // touch arrive first.
    int SwipesReported() {
        WaitSeconds(0.25f);
        int count = 0;
        for (const std::string& event : Backend().TrackedEvents()) {
            count += event.find("SwipeDetected") != std::string::npos;
        }
        return count;
    }
};

} // namespace

// The rocket stands in the column of the snow at (0, 0), and the only bubble stands one unit from
// the other snow. Turn one leaves one snow and the bubble. Turn two pops a pair far from both, so
// the remaining snow takes the bubble: snow goes from 1 to 2, bubbles from 1 to 0.
TEST_F(TurnRules, SnowSpreadsOnlyAfterATurnThatPoppedNoSnow) {
    Put("snow_1", {0, 0});
    Put("snow_1", {-4, -4});
    Put("bubble_blue", {-3, -4});
    const Ref<Unit> rocket = Put("rocket_vertical", {0, -3});

    // The rocket takes the first snow block, so the second does not spread in that turn.
    TapPiece(rocket);
    EXPECT_EQ(CountOf(UnitType::Snow), 1);
    EXPECT_EQ(CountOf(UnitType::Bubble), 1);

    PopPairAt({3, 4});
    EXPECT_EQ(CountOf(UnitType::Snow), 2);
    EXPECT_EQ(CountOf(UnitType::Bubble), 0);

    // With no bubble left beside any snow, a turn spreads nothing.
    PopPairAt({3, 4});
    EXPECT_EQ(CountOf(UnitType::Snow), 2);
    ExpectNothingReserved();
}

TEST_F(TurnRules, PaintTakesFreeBubblesFirstAndMakesUpForMissingOnes) {
    AddGoal("bubble_green", 10);
    const Ref<Unit> wanted = Put("bubble_green", {-3, 0});
    const Ref<Unit> first = Put("bubble_blue", {-1, 0});
    const Ref<Unit> second = Put("bubble_blue", {1, 0});
    const Ref<Unit> frozen = Put("bubble_blue", {3, 0}, UnitState::FrozenLocked);
    const Ref<Unit> red = Put("bubble_red", {3, 3});
    Physics::Colliders candidates;
    // The list holds a duplicate, a frozen bubble and one that is already red. None of these may
    // add a target.
    for (const Ref<Unit>& unit : {wanted, first, second, frozen, red, first}) {
        candidates.push_back(unit->GetCollider());
    }
    const auto painted = [&](int count) {
        std::vector<Ref<Unit>> targets =
            UnitsController::Instance()->GetTargetsToPaint(count, candidates, UnitColor::Red);
        // Sorting by x makes the expected order independent of the order in which the controller
        // picks.
        std::ranges::sort(targets, {}, [](const Ref<Unit>& unit) { return unit->node->Position().x; });
        return targets;
    };
    // The green bubble counts towards a goal, so it is passed over while two others are enough.
    EXPECT_THAT(painted(2), testing::ElementsAre(first, second));
    EXPECT_THAT(painted(0), testing::IsEmpty());
    EXPECT_EQ(CountOf(UnitType::Bubble), 5);

    // Five are asked for and only three can be painted, so now even the goal's green one is taken.
    // The two that are missing come as new red bubbles.
    EXPECT_THAT(painted(5), testing::ElementsAre(wanted, first, second));
    WaitUntilTrue("two red bubbles to drop in", [] {
        int red = 0;
        for (const Ref<Unit>& unit : All(UnitType::Bubble)) {
            red += unit->GetUnitIdentity().color == UnitColor::Red && unit->node->IsActiveSelf();
        }
        // Three is the red bubble from the start plus the two new ones. The returned targets are
        // only chosen, not yet recoloured; otherwise the count would be higher.
        return red == 3;
    });
    ExpectNothingReserved();
}

TEST_F(TurnRules, MachinesCloseWhenTheirGoalCanTakeNoMore) {
    const UnitIdentity balloon(UnitType::Balloon);
    EXPECT_EQ(UnitSpawner::GetMaxSpawnCount(balloon), 1'073'741'823);
    EXPECT_EQ(UnitSpawner::GetMaxSpawnCount(UnitIdentity(UnitType::Toaster)), 0);

    // The smaller amount comes second and must not lower the limit, which stays at 5.
    for (const int count : {5, 2}) {
        UnitSpawner::SetMaxSpawnAmount(*AddGoal("balloon", count));
    }
    EXPECT_EQ(UnitSpawner::GetMaxSpawnCount(balloon), 5);

    const Ref<Cannon> cannon = Put("cannon", {-3, 0}).As<Cannon>();
    Step();
    // Each balloon on the board uses up one of the five: after the first 4 may still come, after
    // the fourth 1. That last one keeps the cannon open.
    for (int made = 1; made <= 4; ++made) {
        Put("balloon", {3, -6.0f + made * 1.2f});
        EXPECT_EQ(UnitSpawner::GetMaxSpawnCount(balloon), 5 - made);
    }
    WaitSeconds(0.5f);
    EXPECT_FALSE(cannon->Disabled());

    Put("balloon", {3, 1});
    EXPECT_EQ(UnitSpawner::GetMaxSpawnCount(balloon), 0);
    WaitSeconds(0.7f);
    EXPECT_TRUE(cannon->Disabled());
    // A sixth balloon goes beyond the goal, and the limit stays at 0 instead of turning negative.
    Put("balloon", {3, 2.2f});
    EXPECT_EQ(UnitSpawner::GetMaxSpawnCount(balloon), 0);
}

TEST_F(TurnRules, DroppedBoostersComeHalfASecondApartInThePlacesOfBubbles) {
    for (int index = 0; index < 6; ++index) {
        Put("bubble_blue", {-2.5f + index, -3});
    }
    // The places are drawn with the level as the seed, so that levels do not all fill the same places.
    const int seed = UserDataController::Instance()->levelIndex;
    std::vector<Vec2> expectedPlaces;
    // Asking with the same count and seed as the spawner foretells its places. The picked bubbles
    // are then unchecked again, so that the spawner's own draw can land on them.
    for (const Ref<Node>& place : UnitsController::Instance()->GetSafePositions(3, seed)) {
        ASSERT_TRUE(place);
        expectedPlaces.push_back(place->Position());
        place->Get<Unit>()->SetChecked(false, PopResource::Unknown);
    }

    Spawner().SpawnInventoryItems({InventoryItemType::Bomb, InventoryItemType::CrossRocket, InventoryItemType::Shuffle},
                                  4);
    EXPECT_TRUE(GameManager::Instance()->IsGameStatusMatch(GameStatus::SpawningInventoryItems));
    ASSERT_EQ(CountOf(UnitType::Booster), 1);
    const Ref<Unit> first = All(UnitType::Booster).front();
    EXPECT_NEAR(Distance(first->node->Position(), expectedPlaces.front()), 0, 0.01f);
    const auto& sparkles =
        ObjectPoolController::Instance()->GetObjectPool(ObjectType::InventoryItemInstantiateParticle);
    ASSERT_EQ(sparkles.activeObjects.size(), 1u);
    EXPECT_EQ((*sparkles.activeObjects.begin())->Parent(), first->node) << "the sparkle rides with its booster";
    // The first booster is there at once. At 0.4 seconds it is still alone, at 0.6 the second has
    // come, and by 1.1 all three are down.
    WaitSeconds(0.4f);
    EXPECT_EQ(CountOf(UnitType::Booster), 1);
    WaitSeconds(0.2f);
    EXPECT_EQ(CountOf(UnitType::Booster), 2);
    WaitSeconds(0.5f);

    std::vector<BoosterType> kinds;
    for (const Ref<Unit>& booster : All(UnitType::Booster)) {
        kinds.push_back(booster->GetUnitIdentity().boosterType);
        EXPECT_NEAR(booster->node->Position().y, -3, 0.3f);
    }
    // Sorted by enum value, not by arrival. The shuffle item has no booster of its own here; a
    // horizontal rocket comes in its place.
    std::ranges::sort(kinds);
    EXPECT_THAT(kinds,
                testing::ElementsAre(BoosterType::HorizontalRocket, BoosterType::CrossRocket, BoosterType::Bomb));
    EXPECT_FALSE(GameManager::Instance()->IsGameStatusMatch(GameStatus::SpawningInventoryItems));
    WaitUntilTrue("the displaced bubbles to drop in again", [&] { return Spawner().IsReadyToSpawnInventoryItems(); });
    // Three of the six bubbles gave up their places, and as many have dropped in since.
    EXPECT_EQ(CountOf(UnitType::Bubble), 6);
    ExpectNothingReserved();
}

TEST_F(TurnRules, AQuickDragAcrossABubbleIsReportedOnlyInTheFirstLevels) {
    const struct {
        float seconds, distance;
        // Only the first drag counts. The others fail on one measure each: 0.3 units is too short,
        // 0.05 seconds too quick and 0.7 seconds too slow.
        int reported;
    } drags[] = {{0.3f, 2.5f, 1}, {0.3f, 0.3f, 0}, {0.05f, 2.5f, 0}, {0.7f, 2.5f, 0}};
    for (const auto& [seconds, distance, reported] : drags) {
        SCOPED_TRACE(seconds);
        const int before = SwipesReported();
        const Ref<Unit> bubble = Put("bubble_blue", {0, 0});
        const Vec2 start = Camera::WorldToScreen(bubble->node->Position());
        Drag(start, Camera::WorldToScreen(bubble->node->Position() + Vec2(distance, 0)), seconds);
        Step();
        EXPECT_EQ(SwipesReported() - before, reported);
        Clear();
    }
    // A drag with a length and time that would count on a bubble reports nothing when it starts on
    // a wooden block.
    const Ref<Unit> block = Put("wood_1", {0, 0});
    const int before = SwipesReported();
    Drag(Camera::WorldToScreen({0, 0}), Camera::WorldToScreen({3, 0}), 0.3f);
    EXPECT_EQ(SwipesReported(), before);
}
