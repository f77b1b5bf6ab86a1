/*
 * Drives the store's daily offers through the running game by tapping named widgets, then checks
 * gold, timers and stored data. One fixture launches at a fixed local time, so countdowns and
 * midnight rollovers can be worked out exactly. The other leaves launching to each test, because
 * the ad settings must differ between them. Time passes by minimising or restarting with a span.
 * After each restart, the pop-ups must be dismissed and the store section opened again before its
 * widgets are checked.
 */
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/ui/image.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/shop/daily_offers/time_based_offer_item_ui.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_data.h"
#include "support/journey.h"

namespace {

/// The store's daily offers, for a player at level 60 in a zone three hours behind UTC, at 09:00 local time.
class DailyOffers : public Journey {
protected:
    // Runs before each test, so they all begin in the store at 12:00 UTC, which is 09:00 local and
    // 15 hours before local midnight.
    void SetUp() override {
        Launch({.level = 60, .utcNow = DateTime::Utc(2026, 3, 11, 12), .timeZone = "GMT-03:00"});
        DismissPopUps();
        Tap("StoreTab");
    }

    /// As a player does, through the section's button.
    void ShowDailyOffers() {
        Tap("DailyButton");
        WaitSeconds(1);
    }

    // Reads the live count on each call, so a test keeps an earlier result in a local to compare
    // against.
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
};

TEST_F(DailyOffers, TheFreeGiftCountsDownToLocalMidnightAndThenTheNextIsClaimable) {
    Tap("GoldButton");
    const int before = Gold();
    Tap("FreeOffer/Claim");
    EXPECT_GT(Gold(), before);
    WaitFor("FreeOffer/Timer");
    // The few seconds already played bring 15 hours down to 14:59:xx, with the seconds left open.
    // Counting to UTC midnight would give about 11:59.
    EXPECT_TRUE(TextOf("FreeOffer/Timer/Time").starts_with("14:59:")) << "until local midnight, not UTC's";
    EXPECT_EQ(TextOf("FreeOffer/Timer/Caption"), "Next gift in");
    const int afterFirst = Gold();
    // Tapped while the timer is up, to show that a second claim on the same day adds nothing.
    Tap("FreeOffer/Claim");
    EXPECT_EQ(Gold(), afterFirst) << "nothing more today";

    // Fifteen hours from just after 09:00 lands just past local midnight, so the countdown has run
    // out.
    Minimise(TimeSpan::FromHours(15));
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("FreeOffer/Timer"));
    Tap("FreeOffer/Claim");
    EXPECT_GT(Gold(), afterFirst);
}

TEST_F(DailyOffers, TheGoldDealSpendsGoldOnceAndASecondDealWaitsAlsoAfterARestart) {
    ShowDailyOffers();
    const int before = Gold();
    Tap("GoldOffer/Claim");
    EXPECT_EQ(Gold(), before - 300);
    WaitFor("GoldOffer/Timer");
    EXPECT_EQ(TextOf("GoldOffer/Timer/Caption"), "Next offer in") << "the item shown is the next deal's";
    EXPECT_EQ(TextOf("GoldOffer/Timer/Tomorrow/Label"), "Tomorrow");
    Restart();
    DismissPopUps();
    Tap("StoreTab");
    ShowDailyOffers();
    // Timer and gold are both checked after the restart: a lost claim would hide the timer, and a
    // lost payment would bring back the 300 gold.
    EXPECT_TRUE(IsVisible("GoldOffer/Timer")) << "the claim is stored";
    EXPECT_EQ(Gold(), before - 300);
}

TEST_F(DailyOffers, AWaitingDealCountsTheHoursAwayOnceAcrossARestart) {
    ShowDailyOffers();
    Tap("GoldOffer/Claim");
    WaitFor("GoldOffer/Timer");
    EXPECT_TRUE(TextOf("GoldOffer/Timer/Time").starts_with("14:59:"));
    Restart(TimeSpan::FromHours(4));
    DismissPopUps();
    Tap("StoreTab");
    ShowDailyOffers();
    // From 09:00, four hours away leaves 11 of the 15, shown as 10:59:xx. Subtracting the absence
    // twice would show about 6:59.
    EXPECT_TRUE(TextOf("GoldOffer/Timer/Time").starts_with("10:59:")) << "not four hours short";
    WaitSeconds(3);
    EXPECT_TRUE(TextOf("GoldOffer/Timer/Time").starts_with("10:59:")) << "once the server's time has come too";
}

TEST_F(DailyOffers, AnUnclaimedOfferLapsesAtTheEndOfTheDayItWasSeenAndTheNextIsClaimableAtOnce) {
    ShowDailyOffers();
    // The deal must start unclaimed, or the later change would not show an unclaimed one lapsing.
    ASSERT_FALSE(IsVisible("GoldOffer/Timer"));
    const auto first = StoreController::Instance()->StoreData().purchasableByCoinOfferIndex;
    // 09:00 plus 16 hours is 01:00 the next day, past the midnight at which the seen deal ends.
    Minimise(TimeSpan::FromHours(16));
    WaitSeconds(2);
    EXPECT_GT(StoreController::Instance()->StoreData().purchasableByCoinOfferIndex, first) << "a new deal came";
    EXPECT_FALSE(IsVisible("GoldOffer/Timer"));
    const int before = Gold();
    Tap("GoldOffer/Claim");
    EXPECT_LT(Gold(), before);
}

TEST_F(DailyOffers, ALaterDealSellsKeysThatGoToTheRunningPass) {
    using InGameEvents::InGameEventSystem;
    using InGameEvents::ZudOriv;
    // The first calendar pass takes keys from its levels only; the next one, a window later, from the store too.
    Restart(TimeSpan::FromDays(6));
    DismissPopUps();
    Tap("StoreTab");
    ShowDailyOffers();
    const Ref<ZudOriv> pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    // Stops the test here if there is no pass, since the lambda below dereferences it.
    ASSERT_TRUE(pass && pass->CanBeCollectedAsGift());
    const auto showsKeys = [&] { return WaitFor("GoldOffer/Icon")->Get<Image>()->GetSprite() == pass->TokenIcon(); };
    // Each deal that is seen and left lapses at midnight, and the next one comes: within a round of the catalog's
    // five deals, the keys.
    constexpr int MOST_DAYS = 6;
    // The day count is tested first, so after the sixth advance the loop ends and the assertion
    // below makes the last check. Opening the section on each pass makes that day's deal a seen
    // one, which can then lapse.
    for (int day = 0; day < MOST_DAYS && !showsKeys(); ++day) {
        Minimise(TimeSpan::FromDays(1));
        ShowDailyOffers();
    }
    ASSERT_TRUE(showsKeys());
    EXPECT_EQ(TextOf("GoldOffer/Amount"), "x5");

    const int gold = Gold();
    const int keys = pass->CollectedKeyCount();
    Tap("GoldOffer/Claim");
    EXPECT_EQ(Gold(), gold - 250);
    // Waits for the keys instead of reading the count straight after the tap, as the gold check
    // does.
    WaitUntilTrue("the keys to reach the pass", [&] { return pass->CollectedKeyCount() == keys + 5; });

    Restart();
    DismissPopUps();
    EXPECT_EQ(InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>()->CollectedKeyCount(), keys + 5)
        << "the keys are stored with the pass";
}

/// Rewarded videos for every player, one a day in the store.
constexpr char STORE_VIDEOS[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
    "rewardedAdTypeDataList": [{"rewardedAdType": 2, "watchableAdLimit": 1}]}]})";

// Has no SetUp: each test launches by itself, two of them with their own remote config.
class DailyVideoOffer : public Journey {
protected:
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    void OpenDailyOffers() {
        Tap("StoreTab");
        Tap("DailyButton");
        // Waiting for the gold deal proves the section is up, so a later check that the video tile
        // is absent can't pass merely because nothing is shown yet.
        WaitFor("GoldOffer/Claim");
    }
};

TEST_F(DailyVideoOffer, WithTheShippedAdSettingsTheTileShowsToANonPayerWithALoadedVideoOnly) {
    Launch({.level = 60});
    DismissPopUps();
    WaitUntilTrue("a video", [] { return RewardedAdOfferItemUI::IsRewardedAdReady(); });
    OpenDailyOffers();
    EXPECT_TRUE(IsVisible("AdOffer/Claim")) << "the game's own ad settings allow store videos";

    Tap("HomeTab");
    SetFailing("ads-load", true);
    Restart();
    DismissPopUps();
    OpenDailyOffers();
    EXPECT_FALSE(IsVisible("AdOffer")) << "no video could be loaded";
    Tap("HomeTab");
    SetFailing("ads-load", false);
    Restart();
    DismissPopUps();
    // A video is ready again before the purchase, so the missing tile afterwards comes from paying
    // and not from a failed load.
    WaitUntilTrue("a video", [] { return RewardedAdOfferItemUI::IsRewardedAdReady(); });

    OpenDailyOffers();
    Tap("GoldButton");
    BuyTheSmallestGoldPack();
    OpenDailyOffers();
    EXPECT_FALSE(IsVisible("AdOffer")) << "a player who pays sees no ads";
}

TEST_F(DailyVideoOffer, NoTileWhenTheSettingsAllowNoStoreVideo) {
    // Ads and rewarded ads stay active here. The only entry has type 0, where STORE_VIDEOS has
    // type 2.
    constexpr char NO_STORE_VIDEOS[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
        "rewardedAdTypeDataList": [{"rewardedAdType": 0, "watchableAdLimit": 2}]}]})";
    Launch({.level = 60, .prepare = [&] {
                // The settings are JSON stored as a string inside the outer JSON object, so they
                // are escaped once more when written.
                Files::Write(Paths::Data() / "remote_config.json",
                             Json::Write(std::map<std::string, std::string>{{"AdRemoteData", NO_STORE_VIDEOS}}));
            }});
    DismissPopUps();
    // With a video loaded, only the settings can account for the missing tile.
    WaitUntilTrue("a video", [] { return RewardedAdOfferItemUI::IsRewardedAdReady(); });
    OpenDailyOffers();
    EXPECT_FALSE(IsVisible("AdOffer"));
}

TEST_F(DailyVideoOffer, AWatchedVideoGivesTheItemAndTheTileWaitsForTheNextDay) {
    Launch({.level = 60, .prepare = [] {
                Files::Write(Paths::Data() / "remote_config.json",
                             Json::Write(std::map<std::string, std::string>{{"AdRemoteData", STORE_VIDEOS}}));
            }});
    DismissPopUps();
    WaitUntilTrue("a video", [] { return RewardedAdOfferItemUI::IsRewardedAdReady(); });
    Tap("StoreTab");
    Tap("DailyButton");
    WaitFor("AdOffer/Claim");
    const int gold = Gold();
    const std::string before = StoreController::Instance()->GetSerializedData();
    Tap("AdOffer/Claim");
    // The ad screen must be seen first, or waiting for it to go would succeed before it had
    // opened.
    WaitFor("AdScreen");
    WaitUntilGone("AdScreen");
    WaitFor("AdOffer/Timer");
    EXPECT_NE(StoreController::Instance()->GetSerializedData(), before) << "the next video offer is stored";
    EXPECT_EQ(Gold(), gold + 40) << "the first video offer, as the gold deal gives bombs";
}

} // namespace
