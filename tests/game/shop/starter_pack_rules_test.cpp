/*
 * Plays through the running game and checks when the starter pack may begin, what blocks it, how
 * it ends and which reminder a pause schedules. The fixture starts at level 48, inside the allowed
 * range, and waits for the store. Purchases are written straight to the player prefs, where the
 * controller's next check picks them up.
 */
#include "engine/core/clock.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/stored_record.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/in_app_purchase_data.h"
#include "game/shop/starter_pack/starter_pack_controller.h"
#include "support/analytics_journey.h"

namespace {

/// A player who has never paid, with the store's listings in.
class StarterPackRules : public AnalyticsJourney {
protected:
    void SetUp() override {
        StartAtLevel(48);
        DismissPopUps();
        WaitUntilTrue("the store", [] { return InAppPurchaseController::Instance()->isInitialized; });
    }

    static StarterPackController& Pack() { return *StarterPackController::Instance(); }

    static void Bought(const std::string& name, float coefficient) {
        // Loads and appends, so a second call adds to the history instead of replacing it: 24 and
        // then 1 reach the blocking sum of 25.
        InAppPurchaseData history = InAppPurchaseData::Load();
        history.purchases.push_back(
            {.packageID = name, .date = Clock::UtcNow().ToIsoString(), .priceCoefficient = coefficient});
        QZPlayerPrefs::SetRecord(PlayerprefKeys::inAppPurchaseData, history);
    }
};

TEST_F(StarterPackRules, ItStartsFromLevel47To198Only) {
    for (const auto& [level, canStart] :
         std::vector<std::pair<int, bool>>{{46, false}, {47, true}, {198, true}, {199, false}}) {
        UserDataController::Instance()->lastSubmittedLevel = level;
        EXPECT_EQ(Pack().CanBeStarted(), canStart) << "after level " << level;
    }
}

TEST_F(StarterPackRules, SpendingOrAnEarlierPackBlocksIt) {
    Bought("bundle_3", 24);
    EXPECT_TRUE(Pack().CanBeStarted()) << "below 25";
    Bought("gold_1", 1);
    EXPECT_FALSE(Pack().CanBeStarted());

    // Drops the 25 already spent. The next purchase has a coefficient of 0, so its package name
    // alone must block the pack.
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::inAppPurchaseData);
    Bought("starterpack", 0);
    EXPECT_FALSE(Pack().CanBeStarted());
}

TEST_F(StarterPackRules, AnEndedPackIsNeitherActiveNorReadyEver) {
    Pack().ActivateStarterPack();
    EXPECT_TRUE(Pack().IsStarterPackActive());
    EXPECT_FALSE(Pack().CanBeStarted()) << "once started";
    // The pack's time runs out while the game is in the background; the second of play afterwards
    // gives the controller frames to act on it.
    Minimise(TimeSpan::FromDays(4));
    WaitSeconds(1);
    EXPECT_FALSE(Pack().IsStarterPackAlreadyActivated());
    EXPECT_FALSE(Pack().IsStarterPackActive());
    EXPECT_FALSE(Pack().ReadyToShow());
    EXPECT_FALSE(Pack().ReadyToStart());
    EXPECT_EQ(Pack().StarterPackData().remainingSeconds, 0);
}

TEST_F(StarterPackRules, APauseRemindsOfTheLastHourOnlyWithMoreThanTwoHoursLeft) {
    Pack().ActivateStarterPack();
    // 5400 seconds, short of the 7200 in two hours. This case goes first, since a "scheduled 103"
    // line already in the log would fail it.
    Pack().StarterPackData().remainingSeconds = 90 * 60;
    Minimise(TimeSpan::FromMinutes(1));
    EXPECT_THAT(ServiceLog("notifications"), testing::Not(testing::HasSubstr("scheduled 103")));

    Pack().StarterPackData().remainingSeconds = 3 * 3600;
    Minimise(TimeSpan::FromMinutes(1));
    EXPECT_THAT(ServiceLog("notifications"), testing::HasSubstr("scheduled 103"));
    EXPECT_THAT(ServiceLog("notifications"), testing::HasSubstr("cancelled 103")) << "back in the game";
}

} // namespace
