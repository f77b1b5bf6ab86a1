#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/offer_hunt/offer_hunt.h"
#include "game/level/content/level_manager.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "support/journey.h"

using namespace InGameEvents;
namespace Track = IStageBasedAdditions;

namespace {

constexpr Vec2 ANYWHERE{20, 1000};
constexpr int FIRST_TWO_CHESTS_GOLD = 100 + 200;
constexpr int OFFER_GOLD = 2500;

class OfferHuntJourney : public Journey {
protected:
    static Ref<OfferHunt> Hunt() { return InGameEventSystem::Instance()->GetInGameEvent<OfferHunt>(); }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
    static int Bones() { return Track::CurrentScore(*Hunt()); }

    void Begin() {
        Launch({.level = 31});
        PutEventOn(InGameEventType::OfferHunt);
        DismissPopUps();
        // What the hunt's tutorial does for its first run.
        if (Hunt()->eventState != InGameEventState::Active) {
            const InGameEventActivationInfo info =
                InGameEventSystem::Instance()->IsInGameEventReadyToActivation(InGameEventType::OfferHunt);
            ASSERT_TRUE(info.isReady);
            InGameEventSystem::ActivateEvent(Hunt(), info, true);
            Step();
        }
        Look();
        Tap("OfferHuntPanel/Close");
        WaitUntilGone("OfferHuntPanel");
    }

    void Look() {
        Tap("OfferHuntButton");
        WaitFor("OfferHuntPanel/Description");
        WaitSeconds(0.5f);
    }

    /// As the developer panel does, then saved as a win would save it.
    void Dig(int bones) {
        Hunt()->testValue = bones;
        Hunt()->AddTestScore();
        InGameEventSystem::Instance()->SaveEventDatas();
        Step();
    }

    /// Opens the chest that waits, and goes on to the offer.
    void ClaimTheLastChest() {
        ASSERT_EQ(TextOf("OfferHuntPanel/Description"), "You found a chest! Open it up!");
        ASSERT_EQ(TextOf("OfferHuntPanel/Action"), "Claim");
        Tap("OfferHuntPanel/Action");
        WaitFor("Packed/TapToClaim");
        WaitSeconds(0.5f);
        TapAt(ANYWHERE);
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
    Dig(Track::MaxScore(*Hunt()));
    EXPECT_EQ(Hunt()->ClaimableGiftCount(), 3);
    const int goldBefore = Gold();
    Look();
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

/// Frames from the player's consent to the confirmation.
constexpr int FRAMES_TO_CONFIRMATION = 10;

/// The parameter is the number of frames between the player's consent and the kill.
class KilledOfferHunt : public OfferHuntJourney, public testing::WithParamInterface<int> {};

TEST_P(KilledOfferHunt, AnOfferBoughtIsGrantedExactlyOnce) {
    Begin();
    Dig(Track::MaxScore(*Hunt()));
    Look();
    WaitSeconds(3);
    ClaimTheLastChest();
    const int goldBefore = Gold();
    BuyTheOffer();
    for (int frame = 0; frame < GetParam() && !IsVisible("PurchaseSuccessPanel"); ++frame) {
        Step();
    }
    if (GetParam() == FRAMES_TO_CONFIRMATION) {
        ASSERT_TRUE(IsVisible("PurchaseSuccessPanel")) << "the frames reach the confirmation";
    }
    KillAndRestart();
    DismissPopUps();
    WaitSeconds(1);
    EXPECT_EQ(Gold(), goldBefore + OFFER_GOLD);
    EXPECT_EQ(InAppPurchaseController::PurchaseCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledOfferHunt, testing::Range(0, FRAMES_TO_CONFIRMATION + 1));

} // namespace
