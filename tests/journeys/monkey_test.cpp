/*
 * Sets a Monkey loose on the game in three situations: a freshly launched level, a purchase whose
 * payment is late, and a lesson with a pointing hand. Each test first brings the Journey fixture
 * into its situation, then passes itself to Monkey and runs it.
 */
#include "driver/monkey.h"

#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

namespace {

class MonkeyFromLevel : public Journey, public testing::WithParamInterface<int> {};

TEST_P(MonkeyFromLevel, NeitherBreaksNorStallsTheGame) {
    // One parameter is both seed and level: 8 launches level 8 with seed 8, and Monkey gets 8 too.
    Launch({.seed = GetParam(), .level = GetParam()});
    Monkey(*this, GetParam()).Run(4);
}

INSTANTIATE_TEST_SUITE_P(Journey, MonkeyFromLevel, testing::Values(1, 8, 23), testing::PrintToStringParamName());

/// A payment that the store holds back keeps the game waiting; in the end it arrives.
TEST_F(Journey, TheMonkeyWaitsForALatePaymentAndThenLetsItArrive) {
    StartAtLevel(12);
    EnterLevel();
    LoseLevel();
    // Must come before the buy taps, so that this purchase is already the late one.
    SetFailing("purchase-late", true);
    Tap("ExtraMoveCard/Buy");
    Tap("StoreSheet/Buy");
    WaitFor("WaitingPaymentPanel");

    Monkey(*this, 1).Run(1.5);
    // Nothing waits here, so the payment has to arrive before Run returns.
    EXPECT_GE(InAppPurchaseController::PurchaseCount(), 1);
}

class MonkeyInALesson : public Journey, public testing::WithParamInterface<int> {};

TEST_P(MonkeyInALesson, TapsWhereTheHandPointsWhenNothingElseTakesATouch) {
    StartAtLevel(6);
    EnterScene("Level-6");
    const auto pointed = [] { return GuideHandController::Instance()->PointedPosition(); };
    WaitUntilTrue("the hand at the hammer", [&] { return pointed().has_value(); }, 15);
    // Kept so that the later wait can tell when the hand has moved on.
    const Vec2 hammer = *pointed();
    WaitSeconds(0.3f);
    TapWorld(hammer);
    // Now only the crate under the hand takes a touch, and it is small.
    WaitUntilTrue("the hand at the crate", [&] { return pointed() && pointed() != hammer; }, 15);
    Monkey(*this, GetParam()).Run(1.5);
}

INSTANTIATE_TEST_SUITE_P(Journey, MonkeyInALesson, testing::Values(1, 5, 6), testing::PrintToStringParamName());

} // namespace
