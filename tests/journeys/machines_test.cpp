/*
 * Puts machine pieces on a board, hits them and compares lives, goal scores and positions with
 * worked-out values. Hits arrive in two ways: straight on the piece through Hit, or as a pair of
 * bubbles popped beside it through PopPairAt. Goal scores count down, so a score of 0 means the
 * goal is met. Several tests end with ExpectNothingReserved, because a hit can announce pieces or
 * flights that must be handed back once it is done.
 */
#include "engine/audio/audio_listener.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/blocks/machines/bird_box.h"
#include "game/level/pieces/blocks/machines/can_toss.h"
#include "game/level/pieces/blocks/machines/cannon.h"
#include "game/level/pieces/blocks/machines/super_crusher.h"
#include "support/piece_test.h"

namespace {

class Machines : public PieceTest {
protected:
    // Settles after each hit, so that the next one meets a machine whose last effect has finished.
    // Tests about hits that overlap call Hit directly instead.
    void HitAndSettle(const Ref<Unit>& unit, int times) {
        for (; times > 0; --times) {
            Hit(unit);
            Settle();
        }
    }

    // The JSON reaches the piece through OnPlaced, after Put has already placed it at {-2, 0}. The
    // locks go in with Put.
    Ref<Block> PutWithData(const std::string& unitID, const std::string& customData,
                           UnitState locks = UnitState::Unlocked) {
        const Ref<Unit> unit = Put(unitID, {-2, 0}, locks);
        unit->OnPlaced({}, customData);
        return unit.As<Block>();
    }
};

TEST_F(Machines, ThreePopsBesideACannonSwapThreeBalloonsInForBubbles) {
    // A goal of 10 is well above the three balloons of one shot, so the goal does not limit the
    // cannon here.
    AddGoal("balloon", 10);
    const Ref<Cannon> cannon = Put("cannon", {-3, -5}).As<Cannon>();
    std::vector<Ref<Unit>> bubbles;
    for (const float x : {-2.0f, 0.0f, 2.0f}) {
        bubbles.push_back(Put("bubble_blue", {x, 0}));
    }

    // The first two pops count the lives down to 2 and 1; the third fires and refills them to 3.
    // The balloon check runs before each pop, so it also proves that the first two pops spawn
    // nothing.
    for (const int livesLeft : {2, 1, 3}) {
        EXPECT_TRUE(All(UnitType::Balloon).empty());
        PopPairAt({-1.6f, -5});
        EXPECT_EQ(cannon->lives, livesLeft);
    }

    // Rounding to whole columns allows for a slight drift, and the matcher ignores the order in
    // which the balloons were made.
    std::vector<long> columns;
    for (const Ref<Unit>& balloon : All(UnitType::Balloon)) {
        EXPECT_NEAR(balloon->node->Position().y, 0, 0.1f);
        columns.push_back(std::lround(balloon->node->Position().x));
    }
    EXPECT_THAT(columns, testing::UnorderedElementsAre(-2, 0, 2));
    // The kept references still reach the replaced bubbles. They started at y 0 and must now be
    // above 7, out of the places that the balloons took.
    for (const Ref<Unit>& bubble : bubbles) {
        EXPECT_GT(bubble->node->Position().y, 7);
    }
    EXPECT_EQ(UnitsController::Instance()->waitingBalloonSpawnCountFromCannon, 0);
    ExpectNothingReserved();
}

TEST_F(Machines, ACannonFiresNoMoreThanTheGoalNeedsAndThenCloses) {
    AddGoal("balloon", 2);
    const Ref<Cannon> cannon = Put("cannon", {}).As<Cannon>();
    HitAndSettle(cannon, 2);

    // Two hits have left one life, so this announced hit would be the shot. It reserves 2
    // balloons, as many as the goal needs, and not the usual 3. Cancelling must give both back, or
    // the count would stay at 2 with no shot to pay it off.
    cannon->SetChecked(true, PopResource::Bomb);
    EXPECT_EQ(UnitsController::Instance()->waitingBalloonSpawnCountFromCannon, 2);
    EXPECT_FALSE(cannon->IsTargetable());
    cannon->CancelHit(PopResource::Bomb);
    EXPECT_EQ(UnitsController::Instance()->waitingBalloonSpawnCountFromCannon, 0);

    HitAndSettle(cannon, 1);
    EXPECT_EQ(All(UnitType::Balloon).size(), 2);
    EXPECT_TRUE(cannon->Disabled());
    // The closed cannon has been refilled to 3 lives, and a pop beside it must not take one.
    PopPairAt({1.4f, 0});
    EXPECT_EQ(cannon->lives, 3);
    ExpectNothingReserved();
}

TEST_F(Machines, WithoutTheirGoalsCannonsAndCamerasCloseAndToastersBurst) {
    const Ref<Cannon> cannon = Put("cannon", {-3, 0}).As<Cannon>();
    const Ref<SpawningBlock> camera = Put("photo_camera", {-3, 3}).As<SpawningBlock>();
    const Ref<Unit> toaster = Put("toaster", {3, 3});
    AudioListener::ClearHistory();
    // No goal was added, so this one call has to close the cannon and the camera and set the
    // toaster off.
    UnitsController::Instance()->CheckForSpawnListenerLimits(UnitType::None);
    WaitSeconds(0.5f);
    EXPECT_TRUE(IsInPlay(toaster)) << "a toaster bursts 0.6 s after it is told";
    // The waits add up to 0.7 s, so the two checks stand on either side of the burst at 0.6 s.
    WaitSeconds(0.2f);

    EXPECT_TRUE(cannon->Disabled());
    EXPECT_TRUE(camera->Disabled());
    EXPECT_FALSE(IsInPlay(toaster));
    EXPECT_EQ(AudioListener::TimesPlayed("ToasterPop"), 1);
    PopPairAt({-1.6f, 0});
    PopPairAt({-1.6f, 3});
    EXPECT_EQ(cannon->lives, 3);
    EXPECT_TRUE(IsInPlay(camera));
    ExpectNothingReserved();
}

TEST_F(Machines, CamerasAndToastersMakeOneItemAHitUntilTheGoalIsMet) {
    for (const std::string unitID : {"photo_camera", "toaster"}) {
        SCOPED_TRACE(unitID);
        const std::shared_ptr<Goal> goal = AddGoal(unitID, 3);
        const Ref<Unit> machine = Put(unitID, {});
        Hit(machine);
        Hit(machine);
        // Each hit makes one item, and both are still on their way because nothing has settled
        // yet.
        EXPECT_EQ(GameManager::Instance()->WaitingObjects().size(), 2);
        // The third hit brings the goal from 3 to 0, after which the machine must stop being a
        // target.
        PopPairAt({1.4f, 0});
        EXPECT_EQ(goal->score, 0);
        EXPECT_FALSE(machine->IsTargetable());

        // Calls the neighbour handler directly, whether or not the machine can be targeted. A
        // finished machine must not start a fourth item, which would show up as a waiting object.
        machine.As<IAffectedByNeighbour>()->NeighbourPopped(UnitColor::Red);
        EXPECT_TRUE(GameManager::Instance()->WaitingObjects().empty());
        ExpectNothingReserved();
        Clear();
    }
}

TEST_F(Machines, TwoPopsBesideAMissilePackSendThreeMissilesAtGoalPiecesAndTapsWorkAgain) {
    const std::shared_ptr<Goal> goal = AddGoal("wood_1", 5);
    const Ref<Unit> pack = Put("missile_pack", {-3, -5});
    const Ref<Unit> bystander = Put("bubble_blue", {-3, -2});
    Put("wood_2", {3, 4});
    const Ref<Unit> drifter = Put("wood_1", {-3, 4});

    PopPairAt({-1.6f, -5});
    // The first pop does not launch anything yet, so the score is still 5.
    EXPECT_EQ(goal->score, 5);
    // The second pair is placed and tapped by hand, so that the test can look in while the
    // missiles are in the air and input is closed.
    const Ref<Unit> first = Put("bubble_red", {-1.8f, -5});
    Put("bubble_red", {-0.8f, -5});
    TapWorld(first->node->Position());
    WaitSeconds(0.4f);
    EXPECT_FALSE(InputManager::Instance()->IsReadyForClick());

    // Moves a target during the flight. A missile must then be found within 0.1 of {1, 1}, which
    // shows that it followed the piece and did not fly to the old place.
    drifter->node->SetPosition({1, 1});
    WaitUntilTrue("the first missile to land", [&] { return !IsInPlay(drifter); });
    const auto& missiles = ObjectPoolController::Instance()->GetObjectPool(ObjectType::Missile).activeObjects;
    EXPECT_TRUE(
        std::ranges::any_of(missiles, [](const Ref<Node>& one) { return Distance(one->Position(), {1, 1}) < 0.1f; }));

    Settle();
    // The launch takes the score from 5 to 3 and leaves the bubble, which is no goal piece, alone.
    // The pair popped next proves that taps work again.
    EXPECT_EQ(goal->score, 3);
    EXPECT_FALSE(IsInPlay(pack));
    EXPECT_TRUE(IsInPlay(bystander));
    PopPairAt({0, 0});
    EXPECT_THAT(All(UnitType::Bubble), testing::ElementsAre(bystander));
    ExpectNothingReserved();
}

TEST_F(Machines, APackThatIsHitWhileItLaunchesFiresOnceAndMissilesWithoutATargetLeave) {
    const Ref<Unit> pack = Put("missile_pack", {});
    Hit(pack);
    Hit(pack);
    pack.As<IAffectedByNeighbour>()->NeighbourPopped(UnitColor::Red);
    // Three hits in a row leave the count at 3, that of a single launch; a second launch would
    // raise it.
    EXPECT_EQ(InputManager::Instance()->waitingObjectsCountToEnableInputSystem, 3);
    Settle();
    EXPECT_FALSE(IsInPlay(pack));
    // With no piece to aim at, the missiles must still go back to their pool and not stay active.
    EXPECT_TRUE(ObjectPoolController::Instance()->GetObjectPool(ObjectType::Missile).activeObjects.empty());
}

TEST_F(Machines, ABlastTakesTwoTinsOrTheIceAndOne) {
    const std::shared_ptr<Goal> goal = AddGoal("can_toss", 20);
    const Ref<Block> booth = PutWithData("can_toss", R"({"customLive": 6})", UnitState::FrozenLocked);
    // The bomb breaks the ice and takes one tin, 6 to 5. The rocket takes two, 5 to 3, and the
    // missile one, 3 to 2. The goal falls by one per tin: with 5 tins left it is 14 + 5 = 19. One
    // sprite besides the standing tins remains.
    const std::pair<PopResource, int> hits[] = {
        {PopResource::Bomb, 5}, {PopResource::Rocket, 3}, {PopResource::MissilePack, 2}};
    for (const auto& [resource, tinsLeft] : hits) {
        Hit(booth, resource);
        EXPECT_EQ(booth->lives, tinsLeft);
        EXPECT_EQ(goal->score, 14 + tinsLeft);
        EXPECT_EQ(booth->node->GetAllInChildren<SpriteRenderer>().size(), 1 + tinsLeft);
    }
    // The last two tins go in one hit, so the booth leaves and the score ends at 20 - 6 = 14.
    Hit(booth, PopResource::PopArea);
    EXPECT_FALSE(IsInPlay(booth));
    EXPECT_EQ(goal->score, 14);
}

TEST_F(Machines, TinsStandInRowsAndFallFromTheTopDownAndFromTheOutsideIn) {
    const Ref<Block> booth = PutWithData("can_toss", R"({"customLive": 9})");
    const auto tin = [&](int number) { return booth->node->Find("Tin" + std::to_string(number)); };
    const auto orderOf = [&](int number) { return tin(number)->Get<SpriteRenderer>()->SortingOrder(); };
    const int boothOrder = booth->unitMainSpriteRenderer->SortingOrder();
    const std::vector<std::vector<int>> rows = {{1, 2}, {3, 4, 5}, {6, 7, 8, 9}};
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column) {
            const int number = rows[row][column];
            // Upper rows are drawn in front: tins 1 and 2 at the booth's order plus 5, tins 3 to 5
            // at plus 4, tins 6 to 9 at plus 3.
            EXPECT_EQ(orderOf(number), boothOrder + 5 - static_cast<int>(row)) << number;
            if (column > 0) {
                EXPECT_NEAR(tin(number)->Position().y, tin(number - 1)->Position().y, 1e-4f);
                EXPECT_GT(tin(number)->Position().x, tin(number - 1)->Position().x) << number;
            }
        }
        if (row > 0) {
            EXPECT_LT(tin(rows[row][0])->Position().y, tin(rows[row - 1][0])->Position().y);
        }
    }
    // The booth has a tenth tin, which stays hidden when the data asks for 9.
    EXPECT_FALSE(tin(10)->IsActiveSelf());

    std::vector<int> knockedOff;
    // A missile hit takes one tin, so looking after each hit gives the order of falling. The limit
    // of 12 ends the loop even if the booth never leaves.
    for (int hits = 0; hits < 12 && IsInPlay(booth); ++hits) {
        Hit(booth, PopResource::MissilePack);
        for (int number = 1; number <= 9; ++number) {
            if (!tin(number)->IsActiveSelf() && std::ranges::count(knockedOff, number) == 0) {
                knockedOff.push_back(number);
            }
        }
    }
    // Within a row the outer tins go before the inner ones: 3 and 5 before 4, then 6 and 9 before
    // 7 and 8.
    EXPECT_THAT(knockedOff, testing::ElementsAre(1, 2, 3, 5, 4, 6, 9, 7, 8));
}

TEST_F(Machines, BirdsComeBackAfterATurnWithoutAHit) {
    const Ref<BirdBox> box = Put("bird_box_4", {-2, 0}).As<BirdBox>();
    constexpr Vec2 BESIDE{-0.42f, 0};
    constexpr Vec2 ELSEWHERE{2, -5};
    // A full box stays at 4 after a turn elsewhere. Two pops beside it leave 2, and the next turn
    // elsewhere brings one bird back, making 3.
    const std::pair<Vec2, int> turns[] = {{ELSEWHERE, 4}, {BESIDE, 3}, {BESIDE, 2}, {ELSEWHERE, 3}};
    for (const auto& [place, birds] : turns) {
        PopPairAt(place);
        EXPECT_EQ(box->lives, birds);
    }

    // This hit comes from outside a turn, taking 3 to 2. It must not count as a hit in the
    // following turn, so a bird still returns.
    Hit(box, PopResource::PopOne);
    EXPECT_EQ(box->lives, 2);
    PopPairAt(ELSEWHERE);
    EXPECT_EQ(box->lives, 3);
}

// A box of fewer birds shows only the birds it has: the ones that would have gone in already are inside.
TEST_F(Machines, ABoxOfTwoBirdsShowsTwoAndPopsOnceBothHaveGoneIn) {
    const Ref<BirdBox> box = Put("bird_box_2", {-2, 0}).As<BirdBox>();
    // Reads how far each bird is out from the height of its sprite: 1.4 when it shows, 0 when it
    // is inside. The names stand in the order in which the birds go in.
    const auto heights = [&box] {
        std::vector<float> shown;
        for (const char* bird : {"Blue", "Purple", "Yellow", "Red"}) {
            shown.push_back(box->node->Find(bird)->Get<SpriteRenderer>()->Size().y);
        }
        return shown;
    };
    using testing::FloatEq;
    EXPECT_THAT(heights(), testing::ElementsAre(FloatEq(0), FloatEq(0), FloatEq(1.4f), FloatEq(1.4f)));
    constexpr Vec2 BESIDE{-0.42f, 0};
    PopPairAt(BESIDE);
    WaitSeconds(0.5f);
    EXPECT_THAT(heights(), testing::ElementsAre(FloatEq(0), FloatEq(0), FloatEq(0), FloatEq(1.4f)));
    PopPairAt(BESIDE);
    WaitSeconds(0.5f);
    EXPECT_TRUE(All(UnitType::BirdBox).empty()) << "the last bird has gone in";
}

TEST_F(Machines, ACloudMachineLeavesNineCloudsForItsGoal) {
    const std::shared_ptr<Goal> goal = AddGoal("cloud", 9);
    HitAndSettle(Put("cloud_machine_5", {}), 5);
    WaitSeconds(0.3f);

    const std::vector<Ref<Unit>> clouds = All(UnitType::Cloud);
    // Stops the test here on a wrong count, since front and back below need a filled list.
    ASSERT_EQ(clouds.size(), 9);
    // The first and last clouds mark opposite corners, top left and bottom right, 1.55 from the
    // centre on both axes.
    EXPECT_LT(Distance(clouds.front()->node->Position(), {-1.55f, 1.55f}), 0.01f);
    EXPECT_LT(Distance(clouds.back()->node->Position(), {1.55f, -1.55f}), 0.01f);
    for (const Ref<Unit>& cloud : clouds) {
        // A cloud left by the machine must be ready to be hit: nine hits bring the goal from 9 to
        // 0.
        EXPECT_TRUE(cloud->GetCollider()->IsEnabled());
        Hit(cloud);
    }
    EXPECT_EQ(goal->score, 0);
}

TEST_F(Machines, ACrusherCountsAtItsLastHitAndLeavesWhenItsBarIsGone) {
    for (const std::string unitID : {"crusher", "super_crusher"}) {
        SCOPED_TRACE(unitID);
        const std::shared_ptr<Goal> goal = AddGoal(unitID, 2);
        const Ref<BarCrusher> crusher = PutWithData(unitID, R"({"rawMaterialAmount": 3})").As<BarCrusher>();
        const float reach = crusher->GetCollider()->Bounds().max.x;
        // The four hits land without a wait between them, each announced before it pops. The goal
        // must drop from 2 to 1 at once, before the bar has moved.
        for (int hit = 0; hit < 4; ++hit) {
            crusher->SetChecked(true, PopResource::Touch);
            crusher->Pop(true, PopResource::Touch);
        }
        EXPECT_EQ(goal->score, 1);

        WaitSeconds(1);
        // After one second the bar has shrunk from 3 to 1, and the collider's right edge has moved
        // in by the same 2. The crusher is still waited for until the rest of the bar is gone.
        EXPECT_NEAR(crusher->BarLength(), 1, 0.1f);
        EXPECT_NEAR(crusher->GetCollider()->Bounds().max.x, reach - 2, 0.1f);
        EXPECT_TRUE(GameManager::Instance()->IsExistOnWaitingObjectList(crusher));
        WaitSeconds(0.6f);
        EXPECT_FALSE(IsInPlay(crusher));
        // Leaving the board must not count the crusher a second time.
        EXPECT_EQ(goal->score, 1);
    }
}

TEST(SuperCrusher, ALongGirderShakesLess) {
    // The cases sit on both sides of the steps: 9 lives still give the full 1 degree, 10 and 11
    // share 0.8, and 12 drops to 0.7.
    const std::pair<int, float> cases[] = {{5, 1}, {9, 1}, {10, 0.8f}, {11, 0.8f}, {12, 0.7f}, {20, 0.2f}};
    for (const auto& [lives, degrees] : cases) {
        EXPECT_NEAR(SuperCrusher::ShakeAmplitude(lives), degrees, 0.001f) << lives;
    }
}

} // namespace
