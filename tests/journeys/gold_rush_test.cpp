#include "driver/race_rules.h"
#include "engine/core/clock.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "game/events/duel_collection/gold_rush/gold_rush_screens.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/extensions/labels.h"
#include "game/level/loop/input_manager.h"
#include "game/server/services/time_service.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/startup/time_controller.h"
#include "support/analytics_journey.h"
#include "support/kill_verdict.h"

#include <cmath>

using namespace InGameEvents;
namespace Track = IStageBasedAdditions;

namespace {

constexpr Vec2 ANYWHERE{20, 1000};
/// The first four stages of the calendar's window, reached after ten won levels.
constexpr int LOCKED_GOLD = 150 + 250 + 400 + 600;
constexpr int LEVELS_TO_LOCKED_GOLD = 10;

class GoldRushJourney : public AnalyticsJourney {
protected:
    static Ref<GoldRush> Rush() { return InGameEventSystem::Instance()->GetInGameEvent<GoldRush>(); }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
    static int CollectedStages() {
        int count = 0;
        for (const auto& stage : Rush()->RushData().stages->items) {
            count += stage.isCollected ? 1 : 0;
        }
        return count;
    }

    void Begin() {
        // Only the calendar's window, with its own stages, opens the rush.
        Launch({.level = 13, .prepare = RunNoRemoteEvents});
        PutEventOn(InGameEventType::GoldRush);
        DismissPopUps();
        ASSERT_EQ(Rush()->eventState, InGameEventState::Active);
    }

    /// Wins the levels that reach the first four stages.
    void ReachTheLockedGold() {
        for (int won = 0; won < LEVELS_TO_LOCKED_GOLD; ++won) {
            WinAndReturnToMenu();
        }
        ASSERT_EQ(Track::CurrentScore(*Rush()), LEVELS_TO_LOCKED_GOLD);
    }

    void LoseAndBuyOnTheCard() {
        EnterLevel();
        LoseLevel();
        WaitFor("GoldRushEndGamePanel/Buy");
        WaitUntilGone("GoldRushEndGamePanel/Buy/Loading");
        EXPECT_EQ(TextOf("GoldRushEndGamePanel/Items/Gold/Amount"), "1400+");
        EXPECT_EQ(TextOf("GoldRushEndGamePanel/Items/Moves/Count"), "+5 Moves");
        Tap("GoldRushEndGamePanel/Buy");
        Tap("StoreSheet/Buy");
    }
};

TEST_F(GoldRushJourney, ReachedGoldStaysLockedUntilTheUpgradeIsBoughtInALostLevelWhichPlaysOnWithFiveMoves) {
    Begin();
    ReachTheLockedGold();
    EXPECT_EQ(Rush()->ClaimableGiftCount(), 0);
    EXPECT_EQ(Rush()->GetClaimableMergedGiftAfterPurchase()->consumableItems.front()->Amount(), LOCKED_GOLD);
    const int goldBefore = Gold();

    LoseAndBuyOnTheCard();
    WaitFor("PurchaseSuccessPanel/TapToClaim");
    TapAt(ANYWHERE);
    WaitUntilGone("PurchaseSuccessPanel");
    WaitUntilPlaying();
    EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), GoldRush::EXTRA_MOVES);
    EXPECT_TRUE(Rush()->IsPurchased());
    EXPECT_EQ(CollectedStages(), 4);
    EXPECT_EQ(Gold(), goldBefore + LOCKED_GOLD);

    // Lost again: the card is gone and nothing more is owed.
    LoseLevel();
    WaitFor("ContinuePanel/PlayOn");
    WaitSeconds(6);
    EXPECT_FALSE(IsVisible("GoldRushEndGamePanel"));
    EXPECT_EQ(Gold(), goldBefore + LOCKED_GOLD);
}

TEST_F(GoldRushJourney, ACancelledPurchaseShowsTheFailurePanelAndKeepsTheGoldLockedAndOffered) {
    Begin();
    ReachTheLockedGold();
    const int goldBefore = Gold();
    EnterLevel();
    LoseLevel();
    WaitFor("GoldRushEndGamePanel/Buy");
    WaitUntilGone("GoldRushEndGamePanel/Buy/Loading");
    Tap("GoldRushEndGamePanel/Buy");
    Tap("StoreSheet/Cancel");
    Tap("PurchaseFailPanel/Close");
    EXPECT_FALSE(Rush()->IsPurchased());
    EXPECT_EQ(Gold(), goldBefore);
    EXPECT_EQ(CollectedStages(), 0);
    EXPECT_TRUE(Rush()->CanEndGamePanelBeShown());
    EXPECT_TRUE(IsVisible("GoldRushEndGamePanel"));
}

TEST_F(GoldRushJourney, ThePageShowsEachOpeningsProgressAndBoughtThereGivesTheGoldStageByStage) {
    Begin();
    const std::string page = "GoldRushPage";
    const auto openThePage = [&] {
        Tap("GoldRushButton");
        WaitFor(page + "/Safe/Body/Offer/Buy");
        WaitSeconds(2.5f);
        return Rush()->GoldRushUIController()->GoldRushFullScreenPanel();
    };
    const auto closeThePage = [&] {
        Tap(page + "/Safe/Close");
        WaitUntilGone(page);
    };
    auto panel = openThePage();
    // The last stage on top.
    ASSERT_EQ(panel->Containers().size(), 5u);
    EXPECT_TRUE(panel->Containers().back()->IsLockShown());
    EXPECT_FLOAT_EQ(panel->Containers().back()->CompleteRatio, 0);
    closeThePage();

    // Three wins fill the first stage and part of the second: each stage counts the levels won since the start.
    for (int won = 0; won < 3; ++won) {
        WinAndReturnToMenu();
    }
    ASSERT_EQ(Track::CurrentScore(*Rush()), 3);
    ASSERT_LT(Track::GetCumulativeRequiredScore(*Rush(), 0), 3);
    const float secondRatio = 3.0f / static_cast<float>(Track::GetCumulativeRequiredScore(*Rush(), 1));
    panel = openThePage();
    const auto firstStage = panel->Containers().back();
    EXPECT_FLOAT_EQ(firstStage->CompleteRatio, 1);
    EXPECT_FLOAT_EQ(panel->Containers()[3]->CompleteRatio, secondRatio);
    EXPECT_TRUE(firstStage->IsLockShown());
    closeThePage();
    // Opened again in the same visit, it shows the same.
    EXPECT_EQ(openThePage(), panel);
    EXPECT_FLOAT_EQ(firstStage->CompleteRatio, 1);
    EXPECT_FLOAT_EQ(panel->Containers()[3]->CompleteRatio, secondRatio);
    EXPECT_TRUE(firstStage->IsLockShown());
    EXPECT_EQ(Rush()->ClaimableGiftCount(), 0);

    const int goldBefore = Gold();
    Tap(page + "/Safe/Body/Offer/Buy");
    Tap("StoreSheet/Buy");
    WaitUntilTrue("the purchase", [] { return Rush()->IsPurchased(); });
    WaitSeconds(2.5f);
    EXPECT_FALSE(firstStage->IsLockShown());
    EXPECT_EQ(Gold(), goldBefore) << "bought on the page, the gold waits for a tap on each stage";
    EXPECT_EQ(Rush()->ClaimableGiftCount(), 1);

    // The gold rises from just above its picture on the stage.
    const auto before = Scene::FindAll<CurrencyObject>();
    TapNode(firstStage);
    Ref<CurrencyObject> coin;
    WaitUntilTrue("the coin's flight", [&] {
        for (const Ref<CurrencyObject>& shown : Scene::FindAll<CurrencyObject>()) {
            if (std::ranges::find(before, shown) == before.end()) {
                coin = shown;
            }
        }
        return bool(coin);
    });
    const Vec2 picture = firstStage->CoinRect()->Position();
    EXPECT_NEAR(coin->node->Position().x, picture.x, 0.1f);
    EXPECT_NEAR(coin->node->Position().y, picture.y + 0.25f, 0.2f);
    WaitSeconds(1.5f);
    EXPECT_TRUE(firstStage->IsClaimedTickShown());
    EXPECT_EQ(Gold(), goldBefore + 150);
    EXPECT_EQ(CollectedStages(), 1);
    TapNode(firstStage);
    WaitSeconds(1);
    EXPECT_EQ(Gold(), goldBefore + 150) << "a stage gives its gold once";
}

TEST_F(GoldRushJourney, ATapOnAStageSaysWhyItGivesNothingYet) {
    Begin();
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    ASSERT_GE(Track::CurrentScore(*Rush()), Track::GetCumulativeRequiredScore(*Rush(), 0));
    Tap("GoldRushButton");
    WaitFor("GoldRushPage/Safe/Body/Offer/Buy");
    WaitSeconds(2.5f);
    const auto panel = Rush()->GoldRushUIController()->GoldRushFullScreenPanel();
    TapNode(panel->Containers().back());
    WaitUntilTrue("the warning", [this] { return ShowsText("Unlock the rush to take this gold."); }, 3);
    TapAt(ANYWHERE);
    WaitSeconds(0.5f);

    Tap("GoldRushPage/Safe/Body/Offer/Buy");
    Tap("StoreSheet/Buy");
    WaitUntilTrue("the purchase", [] { return Rush()->IsPurchased(); });
    WaitSeconds(2.5f);
    TapNode(panel->Containers()[2]);
    WaitUntilTrue("the warning", [this] { return ShowsText("Win more levels to reach this gold."); }, 3);
}

TEST_F(GoldRushJourney, TheStoresOfferInTheMenuTellsTheGoldOfTheWholeTrack) {
    Begin();
    Tap("StoreTab");
    WaitFor("GoldRushStorePanel/About/Text");
    EXPECT_EQ(TextOf("GoldRushStorePanel/About/Text"),
              "Win up to " + Extensions::ToString(Rush()->GetMaxAmountOfEarnableCoins(), true) + " gold!");
    EXPECT_FALSE(IsVisible("GoldRushStorePanel/Items"));
}

TEST(GoldRushStage, ShowsAnyProgressAsAtLeastASeventhOfItsBar) {
    using Stage = InGameEvents::GoldRushEvent::GoldRushStageContainer;
    const struct {
        int score, required;
        float ratio;
    } cases[] = {{0, 10, 0}, {1, 10, 0.1f}, {1, 20, 0.07f}, {10, 10, 1}, {12, 10, 1}};
    for (const auto& [score, required, ratio] : cases) {
        EXPECT_FLOAT_EQ(Stage::GetCompleteRatio(score, required), ratio) << score << "/" << required;
    }
}

/// The parameter is the number of frames between the player's consent and the kill.
class KilledGoldRush : public GoldRushJourney, public testing::WithParamInterface<int> {};

TEST_P(KilledGoldRush, TheUnlockedGoldIsGrantedExactlyOnce) {
    Begin();
    ReachTheLockedGold();
    const int goldBefore = Gold();
    LoseAndBuyOnTheCard();
    for (int frame = 0; frame < GetParam(); ++frame) {
        Step();
    }
    KillAndRestart();
    DismissPopUps();
    WaitSeconds(1);
    EXPECT_EQ(Gold(), goldBefore + LOCKED_GOLD);
    EXPECT_TRUE(Rush()->IsPurchased());
    EXPECT_EQ(Rush()->GetClaimableMergedGiftAfterPurchase(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledGoldRush, testing::Range(0, 6));

/// Tapped in the store's tab, the upgrade is bought on the rush's own page, and the tab is there again when it closes.
TEST_F(GoldRushJourney, TheLevelOfferWantsAThousandGoldReachedAndAFullTrackTakesNoMorePoints) {
    Begin();
    GoldRush& rush = *Rush();
    const int first = Track::GetRequiredScore(rush, 0);
    rush.IncreaseEventScore(first - 1);
    EXPECT_FALSE(rush.claimImageOnEventButtonVisible) << "no stage completed yet";
    rush.IncreaseEventScore(1);
    EXPECT_TRUE(rush.claimImageOnEventButtonVisible);
    EXPECT_EQ(rush.ClaimableGiftCount(), 0) << "locked until bought";
    ASSERT_TRUE(rush.GetClaimableMergedGiftAfterPurchase());

    auto& gold = rush.RushData().stages->items[0].gift->consumableItems.front()->amount;
    const std::pair<int, bool> amounts[] = {{999, false}, {1000, true}};
    for (const auto& [amount, offered] : amounts) {
        gold = amount;
        EXPECT_EQ(rush.CanOfferBeShownInLevel(), offered) << amount;
    }

    rush.IncreaseEventScore(Track::MaxScore(rush) * 2);
    EXPECT_EQ(Track::CurrentScore(rush), Track::MaxScore(rush));
    EXPECT_FALSE(rush.CanScoreBeIncreased());
    EnterLevel();
    EXPECT_EQ(InGameEventSystem::Instance()->GetCachedInGameEventItemCount(Rush()), 0) << "nothing left to earn";
}

TEST_F(GoldRushJourney, AnEndedRunStaysADayOnlyWithGoldToBuy) {
    Begin();
    GoldRush& rush = *Rush();
    rush.IncreaseEventScore(Track::GetRequiredScore(rush, 0));
    rush.CompleteEvent();
    EXPECT_EQ(rush.eventState, InGameEventState::Completed);
    EXPECT_TRUE(rush.IsReadyToShow());

    rush.finishDateTime = TimeController::Instance()->CurrentTime().AddHours(-25);
    EXPECT_FALSE(rush.IsReadyToInteract()) << "a day after the end";
    rush.CompleteEvent();
    EXPECT_EQ(rush.eventState, InGameEventState::Passive);
}

/// How far the time service's clock stands from the device's at a start, before the server's time has come, and how
/// much is left of the day that an ended run with gold to buy stays open, at a kill.
struct LastDay {
    const char* name;
    double serviceClockAheadMinutes;
    double minutesLeft;
    bool isOpenAfterTheStart;
};

class AKilledEndedRun : public GoldRushJourney, public testing::WithParamInterface<LastDay> {};

// Until the server's time has come the time service counts in coarse steps, which may stand half an hour on either
// side of the device's clock. The start judges the day after the run on the device's clock, and keeps the gold that
// was committed to be bought until the day is out.
TEST_P(AKilledEndedRun, IsJudgedByTheDevicesClockAtTheStart) {
    const LastDay& day = GetParam();
    Begin();
    const auto serviceClockAhead = [] { return ZubZorphAPI::TimeService().SystemTime() - Clock::UtcNow(); };
    constexpr double STEP_SECONDS = 4096;
    const double wait = std::fmod(
        serviceClockAhead().TotalSeconds() - day.serviceClockAheadMinutes * 60 + 2 * STEP_SECONDS, STEP_SECONDS);
    JumpClock(TimeSpan::FromSeconds(wait));
    ASSERT_NEAR(serviceClockAhead().TotalMinutes(), day.serviceClockAheadMinutes, 1);
    GoldRush& rush = *Rush();
    rush.IncreaseEventScore(Track::GetRequiredScore(rush, 0));
    rush.CompleteEvent();
    rush.finishDateTime = Clock::UtcNow() - TimeSpan::FromDays(1) + TimeSpan::FromMinutes(day.minutesLeft);
    ASSERT_EQ(rush.eventState, InGameEventState::Completed);
    InGameEventSystem::Instance()->SaveEventDatas();
    ASSERT_TRUE(Preferences::Save());
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();

    ExpectARestartAfterAKillToKeepTheCommit(*this, file);
    EXPECT_EQ(Rush()->eventState == InGameEventState::Completed, day.isOpenAfterTheStart);
}

INSTANTIATE_TEST_SUITE_P(GoldRush, AKilledEndedRun,
                         testing::Values(LastDay{"TenMinutesLeftWithTheServiceAhead", 25, 10, true},
                                         LastDay{"TenMinutesOverWithTheServiceBehind", -25, -10, false}),
                         [](const auto& day) { return std::string(day.param.name); });

TEST_F(GoldRushJourney, BoughtFromTheStoreItGoesByThePageAndBackToTheStore) {
    Begin();
    Tap("StoreTab");
    WaitFor("GoldRushStorePanel/Buy");
    WaitUntilGone("GoldRushStorePanel/Buy/Loading");
    Tap("GoldRushStorePanel/Buy");
    WaitFor("GoldRushPage/Safe/Body/Offer/Buy");
    Tap("StoreSheet/Cancel");
    Tap("PurchaseFailPanel/Ok");
    Tap("GoldRushPage/Safe/Close");
    WaitUntilGone("GoldRushPage");
    WaitFor("GoldRushStorePanel/Buy");
    EXPECT_FALSE(Rush()->IsPurchased());

    Tap("GoldRushStorePanel/Buy");
    WaitFor("GoldRushPage/Safe/Body/Offer/Buy");
    Tap("StoreSheet/Buy");
    WaitUntilTrue("the purchase", [] { return Rush()->IsPurchased(); });
}

/// A run that ends with its stages half climbed reports where it stopped, as "stage:percent" in whole numbers.
TEST_F(GoldRushJourney, AnEndedRunReportsItsStageAndItsShareOfTheTrackInWholeNumbers) {
    Begin();
    const std::string run = Rush()->StartDateString();
    for (int won = 0; won < 3; ++won) {
        WinAndReturnToMenu();
    }
    const int stage = Rush()->RushData().currentStage;
    const int percent = static_cast<int>(Rush()->GetEventCompleteRatio() * 100);
    ASSERT_GT(stage, 0);
    ASSERT_GT(percent, 0);
    const std::string details = std::to_string(stage) + ":" + std::to_string(percent);

    // Long past its end, and past the day in which its gold could still be bought.
    Minimise(TimeSpan::FromDays(40));
    WaitUntilTrue("the end of the run", [] { return Rush()->eventState == InGameEventState::Passive; });
    WaitSeconds(2.5f);
    WaitForDelivery();
    EXPECT_THAT(ServiceLog("game-analytics"), testing::HasSubstr("design InGameEventComplete:GoldRush:" + run + ":" +
                                                                 details + " " + std::to_string(percent) + ".0\n"));
    EXPECT_THAT(ServiceLog("product-analytics"), testing::HasSubstr(R"("Details":")" + details + R"(")"));
}

/// A player below the levels of the calendar meets the rush by the remote rules: announced before it starts, then
/// running, with its page opening by itself after the win that starts it, and not at start-up.
TEST_F(GoldRushJourney, IsAnnouncedThenStartsAtItsLevelAndItsPageOpensAfterAWin) {
    constexpr int MOST_VISITS = 3;
    Launch({.level = 44});
    DismissPopUps();
    ASSERT_EQ(Rush()->eventState, InGameEventState::Passive);
    EXPECT_TRUE(IsVisible("GoldRushButton/Lock"));
    EXPECT_EQ(TextOf("GoldRushButton/Timer"), "Level 45");

    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    // The quests' tutorial, due after this win, comes alone; the rush's page opens at a later visit of the menu, when
    // the invitations that the menu finds before it have had theirs.
    WaitFor("QuestInfoPanel");
    EXPECT_FALSE(IsVisible("GoldRushPage"));
    DismissPopUps();
    for (int visit = 0; visit < MOST_VISITS && !IsVisible("GoldRushPage"); ++visit) {
        LoseAndGoHome();
        WaitSeconds(4);
        if (!IsVisible("GoldRushPage")) {
            DismissPopUps();
        }
    }
    WaitFor("GoldRushPage/Safe/Close");
    EXPECT_EQ(Rush()->eventState, InGameEventState::Active);
    EXPECT_EQ(Rush()->activationSource, InGameEventActivationSource::InGameEventRemoteData);
    Tap("GoldRushPage/Safe/Close");
    WaitUntilGone("GoldRushPage");
    DismissPopUps();

    Restart(TimeSpan::FromMinutes(5));
    WaitForScene("Menu");
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("GoldRushPage"));
}

} // namespace
