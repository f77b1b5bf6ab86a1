/*
 * Plays short scenes on the field to check rules that pieces share: how locks peel, how bubbles
 * group, which colours hurt an obstacle, how a cage is sized, when a landing sounds, and what the
 * pool and the goals see. The tests place their pieces with Put, act through a hit, a tap or a
 * direct call, and read the state afterwards. Sounds come from AudioListener's static history,
 * which has to be cleared before a step whose sounds are to be counted alone.
 */
#include "engine/audio/audio_listener.h"
#include "engine/physics/colliders.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/colored/bubble.h"
#include "game/level/pieces/colored/chocolate_egg.h"
#include "game/level/pieces/locks/kinematic_pin.h"
#include "game/level/pieces/locks/state_object.h"
#include "game/level/pieces/unit_lookup.h"
#include "support/piece_test.h"

namespace {

using enum UnitState;
using Pieces = PieceTest;

TEST_F(Pieces, LocksComeOffOneAHitFromTheOutside) {
    const Ref<Unit> bubble = Put("bubble_blue", {}, FrozenLocked | ChainLocked | Caged);
    // Three locks and the bubble's own single hit make 4, which the three peels and the last hit
    // below use up.
    EXPECT_EQ(bubble->Durability(), 4);
    EXPECT_TRUE(bubble->GetRigidbody()->IsKinematic());
    EXPECT_EQ(Extensions::GetUnitComponent(bubble->GetUnitStateItem(FrozenLocked)), bubble);

    // Pairs the locks left after a hit with the sound of the one just removed: first the cage,
    // then the ice, then the chain.
    const std::pair<UnitState, const char*> peels[] = {
        {FrozenLocked | ChainLocked, "CagedObject"}, {ChainLocked, "FrozenObject"}, {Unlocked, "ChainedObject"}};
    for (const auto& [left, sound] : peels) {
        AudioListener::ClearHistory();
        Hit(bubble);
        EXPECT_EQ(bubble->unitState, left);
        EXPECT_EQ(AudioListener::TimesPlayed(sound), 1) << sound;
        // The bubble's own collider stays off as long as the ice is on, so it comes back with the
        // second hit, while the chain still holds.
        EXPECT_EQ(bubble->GetCollider()->IsEnabled(), !HasAnyFlag(left, FrozenLocked));
        ExpectNothingReserved();
    }
    EXPECT_FALSE(bubble->GetRigidbody()->IsKinematic());
    Hit(bubble);
    EXPECT_FALSE(IsInPlay(bubble));

    const Ref<Unit> cleared = Put("bubble_red", {2, 0}, FrozenLocked | ChainLocked | Caged);
    AudioListener::ClearHistory();
    // Drops all three locks in one call, and unlike the hits above it must play no sound.
    cleared->ClearUnitState();
    EXPECT_TRUE(cleared->IsUnlocked());
    EXPECT_TRUE(AudioListener::History().empty()) << "a piece cleared in silence";
}

TEST_F(Pieces, AGroupStopsAtOtherColoursGapsAndLocks) {
    const Ref<Unit> first = Put("bubble_red", {0, 0});
    const Ref<Unit> second = Put("bubble_red", {1, 0});
    const Ref<Unit> third = Put("bubble_red", {2, 0});
    const Ref<Unit> chained = Put("bubble_red", {-1, 0}, ChainLocked);
    const Ref<Unit> blue = Put("bubble_blue", {2, 1});
    Put("bubble_red", {-2, 0});
    Put("bubble_red", {0, -1.7f});

    // The reds at x = 0, 1 and 2 join up. The chained red and the blue touch the group and end it,
    // so they count as neighbours. The red at x = -2 lies behind the chained one and the red at y
    // = -1.7 across a gap, so neither appears in either list.
    const BubbleGroup group = first.As<Bubble>()->FindGroup();
    EXPECT_THAT(group.bubbles, testing::ElementsAre(first, second, third));
    EXPECT_THAT(group.neighbours.ToVector(), testing::ElementsAre(chained, blue));
    // A search that starts from a locked bubble goes no further than that bubble, although a red
    // one stands on either side.
    EXPECT_THAT(chained.As<Bubble>()->FindGroup().bubbles, testing::ElementsAre(chained));
}

TEST_F(Pieces, ColouredObstaclesAnswerOnlyTheirOwnColour) {
    for (const std::string kind : {"jelly", "balloon_colorful"}) {
        const Ref<Unit> obstacle = Put(kind + "_red", {-1, 0});
        // The wrong colour comes first, so the obstacle is still there to show that the right one
        // removes it.
        PopPairAt({}, "blue");
        EXPECT_TRUE(IsInPlay(obstacle)) << kind;
        PopPairAt({}, "red");
        EXPECT_FALSE(IsInPlay(obstacle)) << kind;
    }

    const Ref<ChocolateEgg> egg = Put("chocolate_egg_red", {-1, 0}).As<ChocolateEgg>();
    PopPairAt({}, "blue");
    EXPECT_EQ(egg->lives, 2);
    PopPairAt({}, "red");
    // The egg's own colour does not remove it but turns it into another template, which then gives
    // way to any colour, as the blue pair shows.
    EXPECT_EQ(egg->Template()->unitID, "chocolate_egg_1");
    ExpectNothingReserved();
    PopPairAt({}, "blue");
    EXPECT_FALSE(IsInPlay(egg));
}

TEST_F(Pieces, APopBesideThemBreaksIceButLeavesACage) {
    const Ref<Unit> frozen = Put("bubble_green", {-1, 0}, FrozenLocked);
    const Ref<Unit> caged = Put("jelly_red", {2, 0}, Caged);
    PopPairAt({});
    // The pop is spent on the ice, so the bubble under it survives.
    EXPECT_TRUE(frozen->IsUnlocked() && IsInPlay(frozen));
    EXPECT_EQ(caged->unitState, Caged);
    EXPECT_EQ(AudioListener::TimesPlayed("FrozenObject"), 1);

    // The rocket flies along the row y = 0 and reaches the cage that the pop left on. It too takes
    // the lock and spares the jelly.
    TapPiece(Put("rocket_horizontal", {-4, 0}));
    EXPECT_TRUE(caged->IsUnlocked() && IsInPlay(caged));
    ExpectNothingReserved();
}

TEST_F(Pieces, ACageIsStretchedToItsPieceAndTakesTapsOnThePiecesOwnSize) {
    for (const char* id : {"bubble_red", "jelly_red"}) {
        SCOPED_TRACE(id);
        const Ref<Unit> piece = Put(id, {0, 0}, Caged);
        const Vec2 extents = piece->GetColliderExtents();
        const Ref<StateObject> cage = piece->GetUnitStateItem(Caged);
        // Some whole number of bars, then stretched or squeezed to the piece's width and a little more.
        const float width = extents.x + 0.115f;
        // A piece 1 wide gives a width of 1.115. No whole step of 0.3 fits above 0.88, so bars is
        // 0.88, and the 0.235 left over reaches 0.15 and adds a step: snapped is 1.18 and the
        // scale about 0.945. At 0.9 wide the rest is 0.135, snapped stays 0.88 and the cage is
        // stretched to about 1.153.
        const float bars = 0.88f + 0.3f * std::trunc((width - 0.88f) / 0.3f);
        const float snapped = width - bars >= 0.15f ? bars + 0.3f : bars;
        EXPECT_NEAR(cage->node->LocalScale().x, width / snapped, 1e-4f);
        // The stretch belongs to the cage's own node. A scale on the child as well would multiply
        // with it.
        EXPECT_EQ(cage->node->Find("Bars")->LocalScale(), Vec2(1));
        // The collider must cancel the stretch and the extra 0.115, so that taps land on the
        // piece's own width.
        EXPECT_NEAR(cage->node->Get<Collider>()->Bounds().Size().x, extents.x, 1e-3f);
        Hit(piece);
    }
}

TEST_F(Pieces, AHighlightLiftsTheIceUntilItEnds) {
    const Ref<Unit> bubble = Put("bubble_blue", {}, FrozenLocked);
    const Ref<SpriteRenderer> ice = bubble->GetUnitStateItem(FrozenLocked)->spriteRenderer;
    ASSERT_EQ(ice->SortingLayer(), "Wall");
    const int restingOrder = ice->SortingOrder();

    bubble->HighlightStateObjects(true);
    // A margin of 0 keeps the highlight, while the margin of 10 below ends it and is added to the
    // resting order.
    bubble->GetUnitStateItem(FrozenLocked)->SetSortingOrderMargin(0);
    EXPECT_EQ(ice->SortingLayer(), "Particle");
    bubble->GetUnitStateItem(FrozenLocked)->SetSortingOrderMargin(10);
    EXPECT_EQ(ice->SortingLayer(), "Wall");
    EXPECT_EQ(ice->SortingOrder(), restingOrder + 10);

    bubble->HighlightStateObjects(true);
    bubble->HighlightStateObjects(false);
    EXPECT_EQ(ice->SortingLayer(), "Wall");
}

TEST_F(Pieces, ABubbleSoundsItsLandingOnceAndOnlyInItsFirstThreeSeconds) {
    Put("bubble_red", {-3, -5});
    // The first bubble outlives its three seconds before gravity returns, so its landing must be
    // silent and the one sound counted belongs to the fresh bubble.
    WaitSeconds(3.2f);
    RestoreGravity();
    const Ref<Unit> fresh = Put("bubble_blue", {3, -5});
    AudioListener::ClearHistory();
    WaitSeconds(1.5f);
    EXPECT_EQ(AudioListener::TimesPlayed("BubbleDrop"), 1) << "only the bubble that came in lately";

    // About 2.5 seconds after it came in, the fresh bubble is still young enough to sound, so
    // silence here shows the once-only rule and not its age.
    fresh->node->SetPosition({3, -4});
    WaitSeconds(1);
    EXPECT_EQ(AudioListener::TimesPlayed("BubbleDrop"), 1) << "a second landing is silent";
}

TEST_F(Pieces, ComeBackCleanFromThePool) {
    const Ref<Unit> jelly = Put("jelly_red", {}, FrozenLocked);
    // A second request must not add a second pin.
    jelly->SetRigidbody(true);
    jelly->SetRigidbody(true);
    EXPECT_EQ(jelly->node->GetAllInChildren<KinematicPin>().size(), 1u);
    jelly->SetChecked(true, PopResource::Bomb);
    jelly->RemoveRigidbody();
    jelly->FinishPop();

    // Asking for another colour must hand back the same object, since the checks below are about
    // what it kept from its first use. Having no children means that both the ice and the pin are
    // gone.
    ASSERT_EQ(Put("jelly_blue", {}), jelly);
    EXPECT_EQ(jelly->node->ChildCount(), 0);
    EXPECT_TRUE(jelly->IsUnlocked() && jelly->GetCollider()->IsEnabled() && jelly->IsAffectedByBoosterPop());
    ExpectNothingReserved();
}

TEST_F(Pieces, ABubbleFliesToEachOfItsGoalsAndIsClaimedOnce) {
    const auto first = AddGoal("bubble_red", 5);
    const auto second = AddGoal("bubble_red", 5);
    LevelManager::Instance()->levelContainsMissilePack = true;
    const Ref<Unit> bubble = Put("bubble_red", {});

    bubble->SetChecked(true, PopResource::MissilePack);
    // The claim lowers the prior score ahead of the real one, and cancelling the hit has to give
    // the point back.
    EXPECT_EQ(first->priorScore, 4);
    bubble->CancelHit(PopResource::MissilePack);
    EXPECT_EQ(first->priorScore, 5);

    Hit(bubble);
    // One bubble serves two goals, so two units are in flight until Settle. Each goal then drops
    // from 5 to 4, and neither flyer may remain.
    EXPECT_EQ(UnitsController::Instance()->allActiveUnits.size(), 2u);
    Settle();
    EXPECT_EQ(first->score, 4);
    EXPECT_EQ(second->score, 4);
    EXPECT_THAT(UnitsController::Instance()->allActiveUnits, testing::IsEmpty());
}

} // namespace
