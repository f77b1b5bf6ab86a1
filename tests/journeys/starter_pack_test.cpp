#include "driver/sight.h"
#include "engine/core/clock.h"
#include "game/economy/gold/currency_system.h"
#include "game/shop/starter_pack/starter_pack_controller.h"
#include "support/journey.h"

namespace {

constexpr int PACK_GOLD = 2000;

/// A player who has won 47 levels and never paid meets the starter pack after the next level.
class StarterPack : public Journey {
protected:
    void SetUp() override {
        Launch({.level = 48});
        DismissPopUps();
        LoseAndGoHome();
    }

    /// Closes the menu's other pop-ups until the pack's shows; false when it never does.
    bool MeetsThePack() {
        for (int looks = 0; looks < 20; ++looks) {
            WaitSeconds(1);
            if (IsVisible("StarterPackPanel/Pack/Buy")) {
                return true;
            }
            if (const auto close = Sight().TapPointOf("Close")) {
                TapAt(*close);
            }
        }
        return false;
    }

    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
    static int SecondsLeft() { return StarterPackController::Instance()->StarterPackData().remainingSeconds; }
};

TEST_F(StarterPack, ItPopsUpWithThreeDaysAndCountsDownAlsoWhileAway) {
    ASSERT_TRUE(MeetsThePack());
    WaitSeconds(1);
    EXPECT_EQ(TextOf("StarterPackPanel/Timer/Time"), "2D 23H");
    Tap("StarterPackPanel/Close");
    DismissPopUps();
    EXPECT_EQ(TextOf("StarterPackButton/Timer"), "2D 23H");

    Restart(TimeSpan::FromDays(1));
    DismissPopUps();
    WaitFor("StarterPackButton");
    EXPECT_EQ(TextOf("StarterPackButton/Timer"), "1D 23H");
    Tap("StoreTab");
    Tap("BundlesButton");
    EXPECT_EQ(TextOf("StarterPack/Timer/Time"), "1D 23H");

    Restart(TimeSpan::FromDays(3));
    DismissPopUps();
    EXPECT_FALSE(IsVisible("StarterPackButton"));
    LoseAndGoHome();
    EXPECT_FALSE(MeetsThePack()) << "an ended pack never comes back";
}

TEST_F(StarterPack, BuyingItGrantsItOnceAndEndsItForGoodEvenWhenKilledAtOnce) {
    ASSERT_TRUE(MeetsThePack());
    const int before = Gold();
    Tap("StarterPackPanel/Pack/Buy");
    Tap("StoreSheet/Buy");
    WaitFor("PurchaseSuccessPanel/TapToClaim");
    EXPECT_FALSE(IsVisible("StarterPackPanel"));
    EXPECT_FALSE(IsVisible("StarterPackButton"));
    EXPECT_EQ(Gold(), before + PACK_GOLD);

    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), before + PACK_GOLD);
    EXPECT_FALSE(IsVisible("StarterPackButton"));
    Tap("StoreTab");
    Tap("BundlesButton");
    EXPECT_FALSE(IsVisible("StarterPack/Buy"));
    Tap("HomeTab");
    LoseAndGoHome();
    EXPECT_FALSE(MeetsThePack());
}

TEST_F(StarterPack, AStartedPackSurvivesAKillAndShowsOnlyOnceADay) {
    ASSERT_TRUE(MeetsThePack());
    Tap("StarterPackPanel/Close");
    KillAndRestart();
    DismissPopUps();
    EXPECT_TRUE(IsVisible("StarterPackButton")) << "a started pack is saved when it starts, not only at a pause";
    LoseAndGoHome();
    EXPECT_FALSE(MeetsThePack()) << "once a day";
    Tap("StarterPackButton");
    EXPECT_TRUE(IsVisible("StarterPackPanel/Pack/Buy")) << "the button opens it whenever";
}

// The pack starts long after the last minimise; a kill then counts only the time since the pack was stored.
TEST_F(StarterPack, AKillAfterItStartsCountsOnlyTheTimeSinceItWasStored) {
    Minimise(TimeSpan::FromHours(2));
    ASSERT_TRUE(MeetsThePack());
    const int left = SecondsLeft();
    ASSERT_NEAR(left, StarterPackData::DURATION_SECONDS, 60);
    const DateTime started = Clock::Now();

    KillAndRestart(TimeSpan::FromMinutes(1));
    DismissPopUps();
    WaitFor("StarterPackButton");
    EXPECT_NEAR(SecondsLeft(), left - (Clock::Now() - started).TotalSeconds(), 5);
}

} // namespace

namespace {

/// With the server's calendar of special offers, which the pack waits for: it starts only while no other offer runs.
class StarterPackAmongOffers : public StarterPack {
protected:
    // A Wednesday: the month's treasure starts with the first loss, for three days.
    void SetUp() override {
        Launch({.level = 47, .specialOffers = true});
        DismissPopUps();
        LoseAndGoHome();
        DismissPopUps();
    }
};

TEST_F(StarterPackAmongOffers, APlayerWhoReachesItDuringTheMonthsTreasureMeetsItWhenTheTreasureIsOver) {
    WinAndReturnToMenu();
    LoseAndGoHome();
    EXPECT_FALSE(MeetsThePack()) << "the treasure still runs";

    // Monday: the treasure is over, and the week's rescue waits for three losses in a row.
    Restart(TimeSpan::FromDays(5));
    DismissPopUps();
    LoseAndGoHome();
    EXPECT_TRUE(MeetsThePack());
}

} // namespace
