#include "driver/monkey.h"
#include "game/shop/purchases/in_app_purchase_controller.h"

#include "support/journey.h"

namespace {

class MonkeyFromLevel : public Journey, public testing::WithParamInterface<int> {};

TEST_P(MonkeyFromLevel, NeitherBreaksNorStallsTheGame) {
    Launch({.seed = GetParam(), .level = GetParam()});
    Monkey(*this, GetParam()).Run(4);
}

INSTANTIATE_TEST_SUITE_P(Journey, MonkeyFromLevel, testing::Values(1, 8, 23), testing::PrintToStringParamName());

/// A payment that the store holds back keeps the game waiting; in the end it arrives.
TEST_F(Journey, TheMonkeyWaitsForALatePaymentAndThenLetsItArrive) {
    StartAtLevel(12);
    EnterLevel();
    LoseLevel();
    SetFailing("purchase-late", true);
    Tap("ExtraMoveCard/Buy");
    Tap("StoreSheet/Buy");
    WaitFor("WaitingPaymentPanel");

    Monkey(*this, 1).Run(1.5);
    EXPECT_GE(InAppPurchaseController::PurchaseCount(), 1);
}

} // namespace
