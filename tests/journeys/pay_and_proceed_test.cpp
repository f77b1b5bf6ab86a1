#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_screens.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "support/analytics_journey.h"

using namespace InGameEvents;

namespace {

constexpr int FIRST_STEP_GOLD = 50;
constexpr int SECOND_STEP_GOLD = 600;

class PayAndProceedJourney : public AnalyticsJourney {
protected:
    static Ref<PayAndProceed> Chain() { return InGameEventSystem::Instance()->GetInGameEvent<PayAndProceed>(); }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    void Begin() {
        Launch({.level = 16});
        PutEventOn(InGameEventType::PayAndProceed);

        WaitUntilTrue("the chain's look",
                      [] { return InGameEventSystem::Instance() && Chain()->AreDownloadableAssetsReadyToDisplay(); });
        DismissPopUps();
    }

    void OpenPage() {
        Tap("PayAndProceedButton");
        WaitFor("PayAndProceedPage/Content");
        WaitSeconds(0.5f);
    }

    /// The container of the step whose turn it is, or of another, counted from it.
    std::string TileOf(int stepsAhead = 0) {
        for (const Ref<GiftContainer>& container : Containers()) {
            if (container->isActive && container->StepIndex == Chain()->StepIndex() + stepsAhead) {
                return "PayAndProceedPage/" + container->node->Name() + "/Tile";
            }
        }
        throw std::runtime_error("No container shows that step.");
    }

    std::vector<Ref<GiftContainer>> Containers() {
        return WaitFor("PayAndProceedPage/Content")->GetAllInChildren<GiftContainer>();
    }

    static std::string Container(const std::string& tile) { return tile.substr(0, tile.rfind('/')); }

    void ClaimFree() {
        Tap(TileOf());
        WaitSeconds(1.5f);
    }

    void BuyCurrent() {
        Tap(TileOf());
        Tap("StoreSheet/Buy");
        WaitUntilGone("StoreSheet/Buy");
    }

    void CloseConfirmation() {
        Tap("PayAndProceedPanel/Okay");
        WaitSeconds(1.5f);
    }
};

/// The steps to come fill the page down to its foot: no plain backdrop below them.
TEST_F(PayAndProceedJourney, TheStepsFillThePage) {
    Begin();
    OpenPage();
    const Rect page = WaitFor("PayAndProceedPage")->WorldRect();
    const Rect banner = WaitFor("PayAndProceedPage/Banner")->WorldRect();
    float lowest = page.max.y;
    for (const Ref<GiftContainer>& container : Containers()) {
        ASSERT_TRUE(container->isActive);
        const Rect card = container->node->WorldRect();
        EXPECT_LE(card.max.y, banner.min.y);
        EXPECT_GE(card.min.y, page.min.y);
        lowest = std::min(lowest, card.min.y);
    }
    EXPECT_LT(lowest - page.min.y, Containers().front()->node->WorldRect().Height());
}

/// Only the step whose turn it is looks like a button to press: the steps to come wear the grey face under their lock.
TEST_F(PayAndProceedJourney, OnlyTheCurrentStepLooksPressable) {
    Begin();
    OpenPage();
    const auto face = [this](int stepsAhead) { return WaitFor(TileOf(stepsAhead))->Get<Image>()->GetSprite().Name(); };
    EXPECT_EQ(face(0), "ui/button_small_green");
    EXPECT_EQ(face(1), "ui/button_small_grey");
    EXPECT_EQ(face(2), "ui/button_small_grey");
    ClaimFree();
    EXPECT_EQ(face(0), "ui/button_small_green") << "the next step's turn gives it the green face";
    EXPECT_EQ(face(1), "ui/button_small_grey");
}

TEST_F(PayAndProceedJourney, StepsAreTakenInOrderBoughtOnceAndTheLastEndsTheRun) {
    Begin();
    OpenPage();
    EXPECT_EQ(TextOf("PayAndProceedPage/Banner/Header"), "Spring Steps");
    EXPECT_EQ(TextOf(TileOf() + "/Label"), "Free");

    Tap(TileOf(1));
    EXPECT_TRUE(ShowsText("Take the step before this one first!"));
    Step();
    EXPECT_NE(WaitFor(TileOf(1) + "/Lock")->LocalRotation(), 0) << "the lock shakes";
    EXPECT_EQ(Chain()->StepIndex(), 0);

    // The claimed step shrinks away and the next one slides into its place.
    const Vec2 top = WaitFor(Container(TileOf()))->LocalPosition();
    const Ref<Node> next = WaitFor(Container(TileOf(1)));
    int gold = Gold();
    ClaimFree();
    EXPECT_EQ(Gold(), gold + FIRST_STEP_GOLD);
    EXPECT_EQ(Chain()->StepIndex(), 1);
    EXPECT_EQ(next->LocalPosition(), top);
    EXPECT_EQ(Container(TileOf()), "PayAndProceedPage/" + next->Name());
    EXPECT_EQ(TextOf(TileOf() + "/Label"), "0.99 USD");
    EXPECT_TRUE(IsVisible(TileOf(1) + "/Lock"));

    gold = Gold();
    BuyCurrent();
    WaitFor("PayAndProceedPanel/Okay");
    EXPECT_EQ(Gold(), gold);
    // The confirmation dresses its tick in the run's look by itself: the disc of the spring chain's green button.
    EXPECT_EQ(WaitFor("PayAndProceedPanel/Tick")->Get<Image>()->GetSprite().Name(), "ui/round_button_green");
    CloseConfirmation();
    EXPECT_EQ(Gold(), gold + SECOND_STEP_GOLD);
    EXPECT_EQ(Chain()->StepIndex(), 2);

    while (Chain()->StepIndex() < Chain()->StepCount()) {
        const auto step = Chain()->TryToGetGiftCollectionItem(Chain()->StepIndex());
        if (step->IsPaid()) {
            BuyCurrent();
            CloseConfirmation();
        } else {
            ClaimFree();
        }
    }
    WaitFor("PayAndProceedPanel/Description");
    EXPECT_EQ(TextOf("PayAndProceedPanel/Description"), "You have taken every step. Well done!");
    EXPECT_FALSE(IsVisible("PayAndProceedPanel/Tick"));
    Tap("PayAndProceedPanel/Okay");
    DismissPopUps();
    EXPECT_EQ(Chain()->eventState, InGameEventState::Passive);
    EXPECT_FALSE(IsVisible("PayAndProceedButton"));
    EXPECT_EQ(Chain()->PayAndProceedData().previousPurchaseCount, 3);
    EXPECT_EQ(InAppPurchaseController::PurchaseCount(), 3);
}

/// A paid step whose product the shop no longer sells cannot be bought, and is not given away either.
TEST_F(PayAndProceedJourney, APaidStepThatTheShopDoesNotSellIsNotGivenAway) {
    Begin();
    auto& step = Chain()->PayAndProceedData().giftCollection->items[1];
    ASSERT_TRUE(step->IsPaid());
    auto retired = std::make_shared<InAppProduct>(*step->inAppProduct);
    retired->name = "payandproceed_retired";
    step->inAppProduct = retired;
    OpenPage();
    ClaimFree();
    EXPECT_NE(TextOf(TileOf() + "/Label"), "Free");
    const int gold = Gold();
    Tap(TileOf());
    EXPECT_TRUE(ShowsText("No connection. Please try again later."));
    WaitSeconds(1.5f);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Chain()->StepIndex(), 1);
    EXPECT_EQ(InAppPurchaseController::PurchaseCount(), 0);
}

/// Time that runs out while the page is open completes the run; closing the page then ends it, and the end is
/// reported with what the run held when it ended.
TEST_F(PayAndProceedJourney, TimeRunningOutOnTheOpenPageEndsTheRunWhenThePageCloses) {
    Begin();
    const std::string started = Chain()->StartDateString();
    OpenPage();
    ClaimFree();
    Minimise(TimeSpan::FromDays(3));
    WaitSeconds(0.5f);
    EXPECT_EQ(Chain()->eventState, InGameEventState::Completed);
    ASSERT_TRUE(IsVisible("PayAndProceedPage/Content"));

    Tap("PayAndProceedPage/Close");
    WaitSeconds(0.5f);
    EXPECT_EQ(Chain()->eventState, InGameEventState::Passive);
    EXPECT_EQ(Chain()->eventIndex, 1);
    EXPECT_FALSE(IsVisible("PayAndProceedButton"));

    WaitSeconds(2);
    const std::vector<Value> ends = TrackedFor("Complete", "PayAndProceed");
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_EQ(ends[0]["skippedStepCount"].AsInt(), 0);
    EXPECT_EQ(ends[0]["freeStepCount"].AsInt(), 1);
    EXPECT_EQ(ends[0]["purchaseCount"].AsInt(), 0);
    EXPECT_EQ(ends[0]["totalStepCount"].AsInt(), 6);
    // One free claim of a chain of six: one hundred for the claim and six hundredths for the chain.
    EXPECT_THAT(ServiceLog("game-analytics"),
                testing::HasSubstr("design InGameEventComplete:PayAndProceed:" + started + " 100.06\n"));
}

/// The last day is announced only to a player who is away from a running chain.
TEST_F(PayAndProceedJourney, GoingAwayFromARunningChainAnnouncesItsLastDayAndComingBackTakesItBack) {
    Begin();
    Minimise(TimeSpan::FromMinutes(1));
    const std::string log = ServiceLog("notifications");
    EXPECT_THAT(log, testing::AllOf(testing::HasSubstr("scheduled 120"), testing::HasSubstr("cancelled 120")));
    EXPECT_EQ(log.find("scheduled 120"), log.rfind("scheduled 120")) << "once";
}

/// A purchase that does not go through says so once, and the step can still be bought.
TEST_F(PayAndProceedJourney, ACancelledPurchaseSaysSoAndTheStepStaysForSale) {
    Begin();
    OpenPage();
    ClaimFree();
    const std::string price = TextOf(TileOf() + "/Label");
    Tap(TileOf());
    Tap("StoreSheet/Cancel");
    EXPECT_EQ(TextOf("PurchaseFailPanel/Title"), "Purchase Cancelled");
    Tap("PurchaseFailPanel/Ok");
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("PurchaseFailPanel")) << "one panel, not one from the shop and one from the chain";
    EXPECT_EQ(Chain()->StepIndex(), 1);
    EXPECT_EQ(TextOf(TileOf() + "/Label"), price);
    EXPECT_EQ(InAppPurchaseController::PurchaseCount(), 0);
}

/// Steps bought in earlier runs take the first paid steps off the next chain: two at most after an odd run index,
/// one after an even one.
TEST_F(PayAndProceedJourney, ALaterRunStartsPastTheStepsThatEarlierRunsSold) {
    // The fallback chain: free, paid 1, paid 2, free, paid 3, paid 4.
    const std::tuple<int, int, int, int, std::string> cases[] = {
        {2, 5, 1, 1, "payandproceed_2"},
        {3, 3, 2, 3, "payandproceed_3"},
    };
    for (const auto& [runIndex, bought, kept, skipped, firstPaid] : cases) {
        Launch({.level = 16});
        DismissPopUps();
        Chain()->eventIndex = runIndex;
        Chain()->PayAndProceedData().previousPurchaseCount = bought;
        PutEventOn(InGameEventType::PayAndProceed);
        WaitUntilTrue("the chain's look",
                      [] { return InGameEventSystem::Instance() && Chain()->AreDownloadableAssetsReadyToDisplay(); });
        auto& record = Chain()->PayAndProceedData();
        EXPECT_EQ(record.previousPurchaseCount, kept) << runIndex;
        EXPECT_EQ(record.skippedStepCount, skipped) << runIndex;
        ASSERT_EQ(Chain()->StepCount(), 6 - skipped) << runIndex;
        EXPECT_FALSE(record.giftCollection->items[0]->IsPaid()) << runIndex;
        EXPECT_EQ(record.giftCollection->items[1]->inAppProduct->name, firstPaid) << runIndex;
    }
}

/// A running chain whose look can no longer be downloaded tries again three times, five seconds apart, and then
/// wears the built-in look; until then its button stays away.
TEST_F(PayAndProceedJourney, ARunWhoseLookCannotBeDownloadedAfterARestartWearsTheBuiltInOne) {
    Begin();
    OpenPage();
    ClaimFree();
    Tap("PayAndProceedPage/Close");
    DismissPopUps();
    std::filesystem::remove_all(Paths::Data() / "cache" / "bundles");
    SetFailing("assets-connection", true);
    Restart();
    DismissPopUps();
    WaitSeconds(10);
    EXPECT_FALSE(IsVisible("PayAndProceedButton"));
    EXPECT_EQ(Chain()->eventState, InGameEventState::Active);
    WaitUntilTrue("the built-in look", [] { return Chain()->AreDownloadableAssetsReadyToDisplay(); }, 10);
    OpenPage();
    EXPECT_EQ(TextOf("PayAndProceedPage/Banner/Header"), "Step by Step");
    EXPECT_EQ(Chain()->StepIndex(), 1);
}

/// A look that the catalog does not list ends the run, as its time running out would.
TEST_F(PayAndProceedJourney, ALookThatTheCatalogDoesNotListEndsTheRun) {
    Begin();
    auto request = Chain()->TryToGetTemplate("Nowhere");
    WaitUntilTrue("the answer", [&request] { return request.IsDone(); });
    EXPECT_EQ(request.Result().first, nullptr);
    EXPECT_EQ(request.Result().second, DownloadOperationResult::Aborted);
    EXPECT_EQ(Chain()->downloadOperationStatus, PayAndProceed::Status::Fail);
    EXPECT_EQ(Chain()->eventState, InGameEventState::Passive);
    EXPECT_EQ(Chain()->eventIndex, 1);
    WaitSeconds(2);
    EXPECT_EQ(TrackedFor("Complete", "PayAndProceed").size(), 1U);

    // The built-in look needs no download.
    SetFailing("assets-connection", true);
    auto builtIn = Chain()->TryToGetTemplate("");
    WaitUntilTrue("the answer", [&builtIn] { return builtIn.IsDone(); });
    ASSERT_NE(builtIn.Result().first, nullptr);
    EXPECT_EQ(builtIn.Result().second, DownloadOperationResult::Success);
    EXPECT_EQ(Chain()->downloadOperationStatus, PayAndProceed::Status::Success);
}

/// Near the chain's end the cards past its last step go, and so do the lines that would lead to them.
TEST_F(PayAndProceedJourney, PastTheLastStepNoCardShowsAndNoLineLeadsOn) {
    Begin();
    OpenPage();
    while (Chain()->GetAvailableStepCount() > 2) {
        if (Chain()->TryToGetGiftCollectionItem(Chain()->StepIndex())->IsPaid()) {
            BuyCurrent();
            CloseConfirmation();
        } else {
            ClaimFree();
        }
    }
    const auto expectTwoCardsAndOneLine = [this](const std::string& when) {
        int shown = 0;
        for (const Ref<GiftContainer>& container : Containers()) {
            shown += IsVisible("PayAndProceedPage/" + container->node->Name() + "/Tile");
        }
        EXPECT_EQ(shown, 2) << when;
        std::vector<float> alphas;
        for (const char* line : {"Line1", "Line2", "Line3"}) {
            const Ref<Node> found = WaitFor("PayAndProceedPage/Content")->Find(line);
            alphas.push_back(found ? found->Get<CanvasGroup>()->Alpha() : -1);
        }
        EXPECT_THAT(alphas, testing::ElementsAre(1, 0, 0)) << when;
    };
    expectTwoCardsAndOneLine("after the claims");
    Tap("PayAndProceedPage/Close");
    DismissPopUps();
    OpenPage();
    expectTwoCardsAndOneLine("opened again");
}

/// A paid step wears the offer's sticker; a free one none. The first look at the page is no interaction yet, a
/// later one is.
TEST_F(PayAndProceedJourney, PaidStepsWearTheStickerAndOnlyALaterOpeningCountsAsAnInteraction) {
    Begin();
    ASSERT_EQ(Chain()->interactionCount, 0);
    OpenPage();
    EXPECT_EQ(Chain()->interactionCount, 0);
    EXPECT_FALSE(IsVisible(Container(TileOf()) + "/Sticker"));
    EXPECT_EQ(TextOf(Container(TileOf(1)) + "/Sticker/StickerText"), "<size=35>x3</size>\nVALUE");
    Tap("PayAndProceedPage/Close");
    DismissPopUps();
    Chain()->InteractWithInGameEvent();
    OpenPage();
    EXPECT_EQ(Chain()->interactionCount, 2);
}

/// A bought step's gift comes a moment after the confirmation closes; a free step's at the tap.
TEST_F(PayAndProceedJourney, ABoughtStepsGiftComesAMomentAfterTheConfirmation) {
    Begin();
    OpenPage();
    int gold = Gold();
    Tap(TileOf());
    WaitSeconds(0.1f);
    EXPECT_EQ(Gold(), gold + FIRST_STEP_GOLD);
    WaitSeconds(1.5f);

    SetFailing("network", true);
    Tap(TileOf());
    EXPECT_TRUE(ShowsText("No connection. Please try again later."));
    WaitSeconds(0.5f);
    EXPECT_FALSE(IsVisible("StoreSheet/Buy"));
    SetFailing("network", false);
    WaitSeconds(1);

    BuyCurrent();
    gold = Gold();
    Tap("PayAndProceedPanel/Okay");
    WaitSeconds(0.2f);
    EXPECT_EQ(Gold(), gold);
    WaitSeconds(0.2f);
    EXPECT_EQ(Gold(), gold + SECOND_STEP_GOLD);
}

/// Frames from the player's consent to the confirmation, and from closing it to the step's advance.
constexpr int FRAMES_TO_CONFIRMATION = 10;
constexpr int FRAMES_TO_CLAIM = 24;

/// The parameter is the number of frames between the player's tap and the kill.
class KilledPayAndProceed : public PayAndProceedJourney, public testing::WithParamInterface<int> {
protected:
    /// After the restart: the bought step is granted once, by the confirmation or by its tile.
    void ExpectTheStepGrantedOnce(int goldBefore) {
        KillAndRestart();
        WaitUntilTrue("the chain's look",
                      [] { return InGameEventSystem::Instance() && Chain()->AreDownloadableAssetsReadyToDisplay(); });
        DismissPopUps();
        if (IsVisible("PayAndProceedPanel/Okay")) {
            CloseConfirmation();
        }
        if (Chain()->StepIndex() == 1) {
            OpenPage();
            EXPECT_EQ(TextOf(TileOf() + "/Label"), "Claim");
            ClaimFree();
        }
        EXPECT_EQ(Chain()->StepIndex(), 2);
        EXPECT_EQ(Gold(), goldBefore + SECOND_STEP_GOLD);
        EXPECT_EQ(InAppPurchaseController::PurchaseCount(), 1);
    }
};

TEST_P(KilledPayAndProceed, AStepBoughtIsGrantedExactlyOnce) {
    Begin();
    OpenPage();
    ClaimFree();
    const int gold = Gold();
    BuyCurrent();
    for (int frame = 0; frame < GetParam() && !IsVisible("PayAndProceedPanel/Okay"); ++frame) {
        Step();
    }
    if (GetParam() == FRAMES_TO_CONFIRMATION) {
        ASSERT_TRUE(IsVisible("PayAndProceedPanel/Okay")) << "the frames reach the confirmation";
    }
    ExpectTheStepGrantedOnce(gold);
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledPayAndProceed, testing::Range(0, FRAMES_TO_CONFIRMATION + 1));

class KilledWhileClaiming : public KilledPayAndProceed {};

TEST_P(KilledWhileClaiming, AStepClaimedFromTheConfirmationIsGrantedExactlyOnce) {
    Begin();
    OpenPage();
    ClaimFree();
    const int gold = Gold();
    BuyCurrent();
    Tap("PayAndProceedPanel/Okay");
    for (int frame = 0; frame < GetParam(); ++frame) {
        Step();
    }
    if (GetParam() == FRAMES_TO_CLAIM) {
        ASSERT_EQ(Chain()->StepIndex(), 2) << "the frames reach the step's advance";
    }
    ExpectTheStepGrantedOnce(gold);
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledWhileClaiming, testing::Range(0, FRAMES_TO_CLAIM + 1));

} // namespace
