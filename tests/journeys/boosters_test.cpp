/*
 * Fires rockets, bombs and TNT among pieces set at known points, and reads the blast's shape,
 * delay and limits from which pieces are left in play. Bubbles stand singly, so one that vanishes
 * was taken by the blast and not by a match. Several tests end by checking that no piece is still
 * reserved by a finished blast.
 */
#include "engine/core/frame_loop.h"
#include "game/level/loop/pools/object_type.h"
#include "game/level/pieces/boosters/booster.h"
#include "support/inline_prefab.h"
#include "support/piece_test.h"

namespace {

using Boosters = PieceTest;

TEST_F(Boosters, EachClearsItsOwnAreaAfterItsOwnDelay) {
    const Vec2 origin{-3, 3};
    // From the origin, r shares the row and c the column, while n, m and f lie about 2.3, 5.7 and
    // 11.4 away. The bomb takes m but not r at 7.4, so its reach ends between the two; TNT ends
    // between n and m.
    const std::map<char, Vec2> places{
        {'r', {4.4f, 3}}, {'c', {-3, -6}}, {'n', {-1.4f, 1.4f}}, {'m', {1, -1}}, {'f', {4, -6}}};
    const struct {
        std::string unitID;
        // Empty for the ordinary piece, otherwise the pool that holds its golden form.
        std::optional<ObjectType> pool;
        float seconds;
        std::string cleared;
    } cases[] = {
        {"rocket_horizontal", {}, 0.6f, "r"},
        {"rocket_vertical", {}, 0.6f, "c"},
        {"rocket_cross", {}, 0.6f, "cr"},
        {"rocket_cross", ObjectType::GoldenRocket, 0.75f, "cr"},
        {"bomb", {}, 0.7f, "mn"},
        {"bomb", ObjectType::GoldenBomb, 0.775f, "cfmnr"},
        {"tnt", {}, 0.4f, "n"},
    };
    for (const auto& [unitID, pool, seconds, expected] : cases) {
        SCOPED_TRACE(unitID + (pool ? " in gold" : ""));
        std::map<char, Ref<Unit>> bubbles;
        for (const auto& [letter, place] : places) {
            bubbles[letter] = Put("bubble_blue", place);
        }
        const Ref<Unit> explosive = Put(unitID, origin, UnitState::Unlocked, pool);

        const double start = Time::Elapsed();
        Hit(explosive);
        WaitUntilTrue("the blast", [&] { return !IsInPlay(explosive); });
        EXPECT_NEAR(Time::Elapsed() - start, seconds, 0.06);

        std::string cleared;
        // The map yields its letters in alphabetical order, so the expected strings must be
        // written that way, "cr" and not "rc".
        for (const auto& [letter, bubble] : bubbles) {
            cleared += IsInPlay(bubble) ? "" : std::string(1, letter);
        }
        EXPECT_EQ(cleared, expected);
        WaitSeconds(1);
        ExpectNothingReserved();
        // Bubbles that survived would otherwise stand in the next case's places.
        Clear();
    }
}

// The further rocket, 5 away, is within the bomb's reach, as the test above clears a bubble at
// 5.7; it is spared by choice and not by distance. The frozen one is closest at 2 but merely
// thaws, and does not take the place of the nearest.
TEST_F(Boosters, ABlastFiresOnlyTheNearestBoosterAndThawsAFrozenOne) {
    const Ref<Unit> frozen = Put("rocket_horizontal", {0, 2}, UnitState::FrozenLocked);
    const Ref<Unit> nearest = Put("rocket_horizontal", {0, -3});
    const Ref<Unit> further = Put("rocket_horizontal", {0, 5});
    EXPECT_EQ(frozen->node->LocalScale().x, 1);

    TapPiece(Put("bomb", {}));
    EXPECT_FALSE(IsInPlay(nearest));
    EXPECT_TRUE(IsInPlay(further));
    EXPECT_TRUE(IsInPlay(frozen) && frozen->IsUnlocked());
    EXPECT_FLOAT_EQ(frozen->node->LocalScale().x, 1.2f);
    ExpectNothingReserved();
}

// Each link is 2 units long, inside the 2.3 that TNT is shown to reach above.
TEST_F(Boosters, APopLightsTntWhichLightsTheNext) {
    const Ref<Unit> first = Put("tnt", {-1, 0});
    const Ref<Unit> second = Put("tnt", {-1, 2});
    const Ref<Unit> bubble = Put("bubble_blue", {-1, 4});
    PopPairAt({});
    EXPECT_FALSE(IsInPlay(first) || IsInPlay(second) || IsInPlay(bubble));
}

TEST_F(Boosters, SpareWhatIsShelteredOrOutOfView) {
    BuildNodes("{tag: Impervious, layer: Impervious, at: [0, -3], components: [{BoxCollider: {size: [3, 0.3]}}]}");
    const Ref<Unit> sheltered = Put("bubble_blue", {0, -5});
    const Ref<Unit> exposed = Put("bubble_blue", {0, -2});
    // In the rocket's own column, so only its height keeps it from being hit.
    const Ref<Unit> aboveTheScreen = Put("bubble_blue", {0, 15});

    TapPiece(Put("rocket_vertical", {}));
    EXPECT_FALSE(IsInPlay(exposed));
    EXPECT_TRUE(IsInPlay(sheltered) && IsInPlay(aboveTheScreen));
    ExpectNothingReserved();
}

TEST_F(Boosters, PushTheirNeighboursAndBackButNotThroughAWall) {
    const Ref<Unit> loose = Put("bubble_blue", {2.5f, 1.6f});
    const Ref<Unit> atTheWall = Put("bubble_blue", {4.5f, -1.5f});
    TapPiece(Put("rocket_horizontal", {2.5f, 0}));

    float highest = 0;
    // The push is over within these frames, so the peak is recorded and the wall checked on each
    // one; a look at the end would miss both.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        highest = std::max(highest, loose->node->Position().y);
        EXPECT_LT(atTheWall->node->Position().x, 4.7f);
    }
    EXPECT_GT(highest, 2.2f);
    EXPECT_NEAR(loose->node->Position().y, 1.6f, 0.01f);
    EXPECT_EQ(loose->node->LocalScale(), Vec2(1));
}

TEST_F(Boosters, CannotBeFiredWhileTheyAppear) {
    const Ref<Booster> rocket = Put("rocket_horizontal", {}).As<Booster>();
    rocket->SetSize(5, 0.5f, 0.3f);
    // The looks at 0.35 and 0.55 seconds bracket the moment when the rocket becomes a target.
    WaitSeconds(0.35f);
    EXPECT_FALSE(rocket->IsTargetable());
    WaitSeconds(0.2f);
    EXPECT_TRUE(rocket->IsTargetable());
}

} // namespace
