/*
 * Puts single obstacles on a board, pops bubbles beside them or hits them, and checks what they
 * give up, repaint or hold. Place builds the obstacle with its colours and data, and the tests
 * then let the board settle before they look. Several also check that nothing stays reserved or
 * taken from a pool afterwards.
 */
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/blocks/multi_color_unit.h"
#include "game/level/pieces/blocks/paint/paint_spinner.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "support/piece_test.h"

namespace {

class PaintAndIvy : public PieceTest {
protected:
    template <class Kind>
    Ref<Kind> Place(const std::string& unitID, const std::vector<std::string>& colors, const std::string& data = "") {
        std::vector<std::shared_ptr<GameUnit>> related;
        for (const std::string& color : colors) {
            related.push_back(GameUnitCatalog::Instance()->GetGameUnit("bubble_" + color));
        }
        const Ref<Unit> piece = Put(unitID, {-2, 0});
        piece->OnPlaced(related, data);
        Step();
        return piece.As<Kind>();
    }

    // Measures from the right edge of the piece's collider, so the pair lands half a unit beside
    // it whatever its width.
    void PopBeside(const Ref<Unit>& piece, const std::string& color) {
        PopPairAt({piece->GetCollider()->Bounds().max.x + 0.5f, 0}, color);
    }
};

TEST_F(PaintAndIvy, AShelfGivesAnyCupcakeOfTheColourAndARingTossOnlyItsTopRing) {
    // Green matches nothing and costs no life. Blue is last in the list: the shelf gives it up and
    // drops to 2, while the ring toss keeps 3 because its top ring is red.
    for (const auto& [unitID, left] : {std::pair("shelf", 2), std::pair("ring_toss", 3)}) {
        SCOPED_TRACE(unitID);
        const auto holder = Place<MultiColorUnit>(unitID, {"red", "red", "blue"});
        PopBeside(holder, "green");
        EXPECT_EQ(holder->Lives(), 3);
        PopBeside(holder, "blue");
        EXPECT_EQ(holder->Lives(), left);
        ExpectNothingReserved();
        Clear();
    }
}

TEST_F(PaintAndIvy, ATubePaintsFreeBubblesAndKeepsThoseOfAGoalInTheLevel) {
    AddGoal("bubble_green", 5);
    const Ref<Unit> plain = Put("bubble_blue", {2, 0});
    const Ref<Unit> wanted = Put("bubble_green", {2, 2});
    const Ref<Unit> frozen = Put("bubble_blue", {2, 4}, UnitState::FrozenLocked);
    Hit(Place<Unit>("color_tube_red", {}));
    Settle();

    EXPECT_EQ(plain->GetUnitIdentity().color, UnitColor::Red);
    EXPECT_EQ(frozen->GetUnitIdentity().color, UnitColor::Blue);
    EXPECT_EQ(wanted->GetUnitIdentity().color, UnitColor::Green);
    // The bubble began at height 2, so a height above 5 shows that it was put back over the board.
    WaitUntilTrue("the green bubble to drop in again",
                  [&] { return wanted->node->IsActiveSelf() && wanted->node->Position().y > 5; });
    ExpectNothingReserved();
}

TEST_F(PaintAndIvy, ASpinnerWithAnOddCountStaysTargetableUntilItIsSpent) {
    EXPECT_EQ(Place<PaintSpinner>("paint_spinner", {"red"})->Durability(), 0);
    Clear();

    const auto spinner = Place<PaintSpinner>("paint_spinner", {"red"}, "3");
    EXPECT_EQ(spinner->Durability(), 4);
    // A count of 3 gives a durability of 4, one for each hit. The count falls by two on every
    // second hit, 3, 1, 1, and the fourth hit takes the single one left.
    for (const int left : {3, 1, 1, 0}) {
        ASSERT_TRUE(spinner->IsTargetable());
        Hit(spinner);
        Settle();
        EXPECT_EQ(spinner->targetBubbleCount, left);
        EXPECT_EQ(spinner->WaitingBubbleCount(), 0);
    }
    EXPECT_FALSE(IsInPlay(spinner));
}

TEST_F(PaintAndIvy, AnIvyCarriesAPileUntilItIsCutAndThenGivesItsLinksBack) {
    const auto ivy = Place<Unit>("ivy_1", {}, R"({"firstPosition": {"x": -4.5, "y": 0},
        "lastPosition": {"x": 4.5, "y": 0}, "isLastPieceKinematic": true, "pieceCount": 3})");
    const Ref<Unit> bubble = Put("bubble_blue", {0, 2});
    // Gravity returns only when ivy and bubble are both in place, so the bubble comes down on a
    // finished ivy.
    RestoreGravity();
    WaitSeconds(2);
    EXPECT_GT(bubble->node->Position().y, -1);

    Hit(ivy);
    WaitSeconds(2);
    EXPECT_LT(bubble->node->Position().y, -6);
    EXPECT_TRUE(ObjectPoolController::Instance()->GetObjectPool(ObjectType::IvyPiece).activeObjects.empty());
}

} // namespace
