#include "driver/race_rules.h"
#include "engine/core/json.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/offer_hunt/offer_hunt.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"
#include "game/level/content/level_manager.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "support/analytics_journey.h"

using namespace InGameEvents;
namespace Track = IStageBasedAdditions;

namespace {

constexpr Vec2 ANYWHERE{20, 1000};
constexpr int FIRST_TWO_CHESTS_GOLD = 100 + 200;
constexpr int OFFER_GOLD = 2500;

class OfferHuntJourney : public AnalyticsJourney {
protected:
    static Ref<OfferHunt> Hunt() { return InGameEventSystem::Instance()->GetInGameEvent<OfferHunt>(); }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
    static int Bones() { return Track::CurrentScore(*Hunt()); }

    void Begin() {
        // Only the calendar's window opens an event, so no other's tutorial comes first.
        Launch({.level = 31, .prepare = RunNoRemoteEvents});
        PutEventOn(InGameEventType::OfferHunt);
        DismissPopUps();
        // The first run starts through the hunt's tutorial, which waits for a later session than the day's first.
        ASSERT_EQ(Hunt()->eventState, InGameEventState::Passive);
        Restart(TimeSpan::FromMinutes(5));
        DismissPopUps();
        ASSERT_EQ(Hunt()->eventState, InGameEventState::Active);
        Look();
        Tap("OfferHuntPanel/Close");
        WaitUntilGone("OfferHuntPanel");
    }

    void Look() {
        Tap("OfferHuntButton");
        WaitFor("OfferHuntPanel/Description");
        WaitSeconds(0.5f);
    }

    /// Wins levels until the last chest is reached, and opens the hunt's panel unless it opened by itself after the
    /// lucky draw's.
    void DigUpEveryChest() {
        constexpr int MOST_WINS = 20;
        for (int win = 0; win < MOST_WINS && Bones() < Track::MaxScore(*Hunt()); ++win) {
            EnterLevel();
            WinLevel();
            Tap("SuccessPanel/Continue");
            if (Bones() < Track::MaxScore(*Hunt())) {
                DismissPopUps();
            }
        }
        ASSERT_EQ(Bones(), Track::MaxScore(*Hunt()));
        constexpr int MOST_LOOKS = 40;
        for (int look = 0; look < MOST_LOOKS && !IsVisible("OfferHuntPanel"); ++look) {
            WaitSeconds(0.5f);
            if (CanTap("LuckyDrawPanel/Close")) {
                Tap("LuckyDrawPanel/Close");
            }
        }
        if (!IsVisible("OfferHuntPanel")) {
            Tap("OfferHuntButton");
        }
        WaitFor("OfferHuntPanel/Description");
    }

    /// Opens the chest that waits.
    void ClaimTheChest() {
        ASSERT_EQ(TextOf("OfferHuntPanel/Description"), "You found a chest! Open it up!");
        ASSERT_EQ(TextOf("OfferHuntPanel/Action"), "Claim");
        Tap("OfferHuntPanel/Action");
        WaitFor("Packed/TapToClaim");
        WaitSeconds(0.5f);
        TapAt(ANYWHERE);
    }

    /// Opens the chest that waits, and goes on to the offer.
    void ClaimTheLastChest() {
        ClaimTheChest();
        WaitFor("OfferHuntOfferPanel/Buy");
        WaitUntilGone("OfferHuntOfferPanel/Buy/Loading");
    }

    void BuyTheOffer() {
        Tap("OfferHuntOfferPanel/Buy");
        Tap("StoreSheet/Buy");
        WaitUntilGone("StoreSheet/Buy");
    }
};

TEST_F(OfferHuntJourney, AWinDigsUpBonesByTheLevelsRewardMultiplier) {
    Begin();
    EnterLevel();
    const int bones = LevelManager::Instance()->RewardMultiplier();
    WinLevel();
    Tap("SuccessPanel/Continue");
    DismissPopUps();
    EXPECT_EQ(Bones(), bones);
    EXPECT_EQ(Hunt()->ClaimableGiftCount(), 0);
}

TEST_F(OfferHuntJourney, TheBarOpensThePassedChestsTheLastOneWaitsAndTheOfferEndsTheHunt) {
    Begin();
    // Chests after 3, 5 and 7 more bones.
    ASSERT_EQ(Track::GetCumulativeRequiredScore(*Hunt(), 0), 3);
    ASSERT_EQ(Track::GetCumulativeRequiredScore(*Hunt(), 1), 8);
    ASSERT_EQ(Track::MaxScore(*Hunt()), 15);
    DigUpEveryChest();
    const int goldBefore = Gold();
    EXPECT_EQ(Hunt()->ClaimableGiftCount(), 3);
    WaitSeconds(3);
    EXPECT_EQ(Track::LastShowedStageIndex(*Hunt()), 2);
    EXPECT_EQ(Hunt()->ClaimableGiftCount(), 1);
    EXPECT_FALSE(IsVisible("OfferHuntPanel/Progress/Chest1"));
    EXPECT_FALSE(IsVisible("OfferHuntPanel/Progress/Chest2"));
    EXPECT_TRUE(IsVisible("OfferHuntPanel/Progress/Chest3"));
    EXPECT_EQ(Gold(), goldBefore + FIRST_TWO_CHESTS_GOLD);

    ClaimTheLastChest();
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Completed);
    const int goldBeforeOffer = Gold();
    BuyTheOffer();
    WaitFor("PurchaseSuccessPanel/TapToClaim");
    TapAt(ANYWHERE);
    WaitUntilGone("PurchaseSuccessPanel");
    EXPECT_EQ(Gold(), goldBeforeOffer + OFFER_GOLD);
    EXPECT_EQ(InAppPurchaseController::InAppPurchaseData().purchases.back().packageID, "offerhunt_1");
    DismissPopUps();
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Passive);
    EXPECT_FALSE(IsVisible("OfferHuntButton"));
}

TEST_F(OfferHuntJourney, AHuntWhoseTimeRanOutSaysSoAndItsButtonEndsIt) {
    Begin();
    // The player is away until the run's time is up.
    Minimise(TimeSpan::FromDays(3));
    TakeTheDailyGift();
    ASSERT_EQ(Hunt()->eventState, InGameEventState::Completed);
    Look();
    EXPECT_EQ(TextOf("OfferHuntPanel/Description"), "The hunt is over. See you next time!");
    EXPECT_EQ(TextOf("OfferHuntPanel/Action"), "Continue");
    Tap("OfferHuntPanel/Action");
    WaitUntilGone("OfferHuntPanel");
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Passive);
}

/// Chests after 3, 8 and 15 bones: reaching one exactly earns it and shows the button's claim mark; the bones stop at
/// the last, and a saved record that holds more is cut down to it.
TEST_F(OfferHuntJourney, ATrackHoldsNoMoreBonesThanItsLastChestEvenWhenARecordSaysSo) {
    Begin();
    const std::tuple<int, int, int, int> cases[] = {{3, 3, 1, 1}, {5, 8, 2, 2}, {6, 14, 2, 2}, {100, 15, 2, 3}};
    for (const auto& [added, bones, stage, claimable] : cases) {
        Hunt()->SetClaimImageVisible(false);
        Hunt()->IncreaseEventScore(added);
        EXPECT_EQ(Bones(), bones) << added;
        EXPECT_EQ(Hunt()->CurrentStageIndex(), stage) << added;
        EXPECT_EQ(Hunt()->ClaimableGiftCount(), claimable) << added;
        EXPECT_EQ(Hunt()->claimImageOnEventButtonVisible, bones != 14) << added;
    }

    InGameEventData record = Hunt()->GetEventData();
    Value progress = Json::Parse(record.eventSpecificData);
    progress.Set("eventScore", 20);
    progress.Set("cachedScore", 30);
    progress.Set("cachedStage", 9);
    record.eventSpecificData = Json::Print(progress);
    Hunt()->Initialize(record);
    EXPECT_EQ(Bones(), 15);
    EXPECT_EQ(Hunt()->HuntData().cachedScore, 15);
    EXPECT_EQ(Hunt()->HuntData().cachedStage, 3);
    EXPECT_EQ(Hunt()->ClaimableGiftCount(), 0);
}

/// A hunt that ends reports the share of the track that was dug up, as a whole percentage, and the next run starts
/// on an empty track.
TEST_F(OfferHuntJourney, AnEndedHuntReportsHowFarItGotAndLeavesNothingForTheNext) {
    Begin();
    const std::string run = Hunt()->StartDateString();
    Hunt()->IncreaseEventScore(2);
    LoseAndGoHome();
    DismissPopUps();
    EXPECT_EQ(Bones(), 2) << "a lost level digs up nothing";

    Minimise(TimeSpan::FromDays(3));
    TakeTheDailyGift();
    Look();
    Tap("OfferHuntPanel/Action");
    WaitUntilGone("OfferHuntPanel");
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Passive);
    EXPECT_EQ(Hunt()->eventIndex, 1);
    EXPECT_EQ(Bones(), 0);
    WaitSeconds(2);
    EXPECT_THAT(ServiceLog("game-analytics"),
                testing::HasSubstr("design InGameEventComplete:OfferHunt:" + run + " 13.0\n"));
}

/// The hunt waits while a pay-and-proceed chain runs, and starts once it has ended.
TEST_F(OfferHuntJourney, TheHuntWaitsForARunningChainToEnd) {
    Launch({.level = 31, .prepare = RunNoRemoteEvents});
    PutEventOn(InGameEventType::PayAndProceed, 1);
    PutEventOn(InGameEventType::OfferHunt, 5);
    DismissPopUps();
    const auto chain = [] { return InGameEventSystem::Instance()->GetInGameEvent<PayAndProceed>(); };
    const auto huntMayStart = [] {
        return InGameEventSystem::Instance()->IsInGameEventReadyToActivation(InGameEventType::OfferHunt).isReady;
    };
    ASSERT_EQ(chain()->eventState, InGameEventState::Active);
    // A first run that the player has not looked at would start again at each restart.
    Tap("PayAndProceedButton");
    Tap("PayAndProceedPage/Close");
    Restart(TimeSpan::FromMinutes(5));
    DismissPopUps();
    EXPECT_FALSE(huntMayStart());
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Passive);

    Restart(TimeSpan::FromDays(2));
    DismissPopUps();
    ASSERT_EQ(chain()->eventState, InGameEventState::Passive);
    EXPECT_TRUE(huntMayStart());
}

/// The panel tells how many bones the next chest still needs, and each chest that is not dug up yet how many it
/// needs; a chest that is dug up tells nothing.
TEST_F(OfferHuntJourney, ThePanelCountsTheBonesThatEachChestStillNeeds) {
    Begin();
    Hunt()->IncreaseEventScore(4);
    Look();
    EXPECT_EQ(TextOf("OfferHuntPanel/Action"), "Claim");
    Tap("OfferHuntPanel/Progress/Chest2");
    EXPECT_EQ(TextOf("GiftDetailsPanel/Bubble/Message"), "Find 4 more bones to open it!");
    TapAt(ANYWHERE);
    WaitUntilGone("GiftDetailsPanel");
    Tap("OfferHuntPanel/Progress/Chest1");
    WaitFor("GiftDetailsPanel");
    EXPECT_FALSE(IsVisible("GiftDetailsPanel/Bubble/Message"));
    TapAt(ANYWHERE);
    WaitUntilGone("GiftDetailsPanel");

    ClaimTheChest();
    WaitFor("OfferHuntPanel/Description");
    WaitSeconds(0.5f);
    EXPECT_EQ(TextOf("OfferHuntPanel/Description"), "Win levels to find 4 more bones for the next chest!");
    EXPECT_EQ(TextOf("OfferHuntPanel/Action"), "Play");
}

/// A hunt whose time ran out with a chest still to open keeps its panel, without a close button, until the chest is
/// opened; then it ends without an offer.
TEST_F(OfferHuntJourney, AHuntOverWithAChestLeftHoldsThePanelUntilItIsOpened) {
    Begin();
    Hunt()->IncreaseEventScore(3);
    Minimise(TimeSpan::FromDays(3));
    TakeTheDailyGift();
    ASSERT_EQ(Hunt()->eventState, InGameEventState::Completed);
    Look();
    EXPECT_FALSE(IsVisible("OfferHuntPanel/Close"));
    EXPECT_EQ(TextOf("OfferHuntPanel/Description"), "You found a chest! Open it up!");
    const int gold = Gold();
    ClaimTheChest();
    WaitFor("OfferHuntPanel/Description");
    WaitSeconds(0.5f);
    EXPECT_EQ(Gold(), gold + 100);
    EXPECT_EQ(TextOf("OfferHuntPanel/Description"), "The hunt is over. See you next time!");
    EXPECT_FALSE(IsVisible("OfferHuntOfferPanel"));
    Tap("OfferHuntPanel/Action");
    WaitUntilGone("OfferHuntPanel");
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Passive);
}

/// Without the offer's price from the store, the last chest ends the hunt instead of offering what cannot be sold.
TEST_F(OfferHuntJourney, TheLastChestEndsTheHuntWhenTheStoreHasNoPriceForTheOffer) {
    Begin();
    SetFailing("store-prices", true);
    Restart(TimeSpan::FromMinutes(5));
    DismissPopUps();
    Hunt()->IncreaseEventScore(Track::MaxScore(*Hunt()));
    Look();
    WaitSeconds(3);
    ClaimTheChest();
    WaitSeconds(3);
    EXPECT_FALSE(IsVisible("OfferHuntOfferPanel"));
    EXPECT_EQ(Hunt()->eventState, InGameEventState::Passive);
    EXPECT_EQ(Hunt()->eventIndex, 1);
}

/// Frames from the player's consent to the confirmation.
constexpr int FRAMES_TO_CONFIRMATION = 10;

/// The parameter is the number of frames between the player's consent and the kill.
class KilledOfferHunt : public OfferHuntJourney, public testing::WithParamInterface<int> {};

TEST_P(KilledOfferHunt, AnOfferBoughtIsGrantedExactlyOnce) {
    Begin();
    DigUpEveryChest();
    WaitSeconds(3);
    ClaimTheLastChest();
    const int goldBefore = Gold();
    BuyTheOffer();
    const bool confirmed = KillDuringThePurchase(GetParam());
    if (GetParam() == FRAMES_TO_CONFIRMATION) {
        ASSERT_TRUE(confirmed) << "the frames reach the confirmation";
    }
    EXPECT_EQ(Gold(), goldBefore + OFFER_GOLD);
    EXPECT_EQ(InAppPurchaseController::PurchaseCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledOfferHunt, testing::Range(0, FRAMES_TO_CONFIRMATION + 1));

} // namespace
