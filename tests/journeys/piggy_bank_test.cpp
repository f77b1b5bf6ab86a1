#include "driver/race_rules.h"
#include "driver/sight.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/ui/image.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/lives/life_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank_screens.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/server/services/time_service.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/startup/time_controller.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/controls/custom_toggle.h"
#include "support/analytics_journey.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 ANYWHERE{20, 1000};
/// The server's multiplier that makes a normal level's win worth 600 coins.
constexpr int RICH_MULTIPLIER = 20;

class PiggyBankJourney : public AnalyticsJourney {
protected:
    static Ref<PiggyBank> Bank() { return InGameEventSystem::Instance()->GetInGameEvent<PiggyBank>(); }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    /// With a coin multiplier from the server, or its default without one.
    void Begin(std::optional<int> coinMultiplier = {}) {
        // Only the calendar's window opens an event, so no other's first run comes between.
        Launch({.level = 21, .prepare = [coinMultiplier] {
                    RunNoRemoteEvents();
                    if (coinMultiplier) {
                        const auto file = Paths::Data() / "remote_config.json";
                        std::string configuration = Files::Read(file);
                        configuration.pop_back();
                        Files::Write(file,
                                     configuration + fmt::format(R"(,"Piggy_Bank_Multiplier":{}}})", *coinMultiplier));
                    }
                }});
        PutEventOn(InGameEventType::PiggyBank);
        // The first run starts through the bank's tutorial, whose panel the pop-ups close.
        DismissPopUps();
        ASSERT_EQ(Bank()->eventState, InGameEventState::Active);
    }

    /// Wins levels until the bank holds so many coins, and answers how many it holds.
    int WinUntil(int coins) {
        constexpr int MOST_WINS = 12;
        for (int win = 0; win < MOST_WINS && Bank()->CoinAmount() < coins; ++win) {
            WinAndReturnToMenu();
        }
        EXPECT_GE(Bank()->CoinAmount(), coins);
        return Bank()->CoinAmount();
    }

    /// Closes the menu's pop-ups after a level one by one, and says whether the bank was among them.
    bool MenuOffersTheBank() {
        constexpr int MOST_LOOKS = 40;
        constexpr int CALM_LOOKS = 3;
        int calmLooks = 0;
        for (int look = 0; look < MOST_LOOKS && calmLooks < CALM_LOOKS; ++look) {
            WaitSeconds(0.5f);
            if (IsVisible("PiggyBankPanel/Tile")) {
                return true;
            }
            const Sight sight;
            calmLooks = sight.TapPointOf("PlayButton") ? calmLooks + 1 : 0;
            if (const auto close = sight.TapPointOf("Close"); calmLooks == 0 && close) {
                TapAt(*close);
            }
        }
        return false;
    }

    /// Loses levels until no life is left, and answers after which losses the menu offered the bank.
    std::vector<bool> LoseEveryLife() {
        std::vector<bool> offered;
        while (LifeSystem::Instance()->ReadyToPlay()) {
            LoseAndGoHome();
            offered.push_back(MenuOffersTheBank());
            if (offered.back() && LifeSystem::Instance()->ReadyToPlay()) {
                CloseBank();
            }
        }
        return offered;
    }

    void Look() {
        Tap("PiggyBankButton");
        WaitFor("PiggyBankPanel/Tile");
        WaitSeconds(1);
    }

    void CloseBank() {
        Tap("PiggyBankPanel/Close");
        WaitUntilGone("PiggyBankPanel");
    }

    /// What the last of these wins brought, before the bank's limit.
    int lastWinsCoins = 0;

    /// Wins the next level with its celebration, and answers what its bar showed.
    std::string WinAndWatchTheBar() {
        EnterLevel();
        WinLevel(false);
        WaitFor("PiggyBankBar/Earned");
        const std::string earned = TextOf("PiggyBankBar/Earned");
        lastWinsCoins = LevelManager::Instance()->CachedLevelReward() * Bank()->CoinMultiplier();
        WaitUntilGone("PiggyBankBar");
        Tap("SuccessPanel/Continue");
        DismissPopUps();
        return earned;
    }

    void Buy() {
        Tap("PiggyBankPanel/Tile/Buy");
        Tap("StoreSheet/Buy");
        WaitUntilGone("StoreSheet/Buy");
    }

    bool IsTileOn() { return WaitFor("PiggyBankPanel/Tile/Buy")->Get<CustomToggle>()->IsOn(); }
};

TEST_F(PiggyBankJourney, WinsDropTheirCoinsInAndBuyingTheBankPaysThemOut) {
    Begin();
    Look();
    EXPECT_EQ(TextOf("PiggyBankPanel/CoinInfo/Amount"), "0");
    EXPECT_FALSE(IsTileOn());
    CloseBank();

    for (int win = 0; win < 4; ++win) {
        const int before = Bank()->CoinAmount();
        EnterLevel();
        WinLevel(false);
        WaitFor("PiggyBankBar/Earned");
        const int earned = LevelManager::Instance()->CachedLevelReward() * Bank()->CoinMultiplier();
        EXPECT_EQ(TextOf("PiggyBankBar/Earned"), "+" + std::to_string(earned));
        EXPECT_EQ(TextOf("PiggyBankBar/Total/Amount"), std::to_string(before + earned));
        WaitUntilGone("PiggyBankBar");
        Tap("SuccessPanel/Continue");
        DismissPopUps();
        EXPECT_EQ(Bank()->CoinAmount(), before + earned);
    }
    // The bank of 1000 can be broken at 600, which a win more reaches.
    ASSERT_EQ(Bank()->ThresholdCoinAmount(), 600);
    ASSERT_EQ(Bank()->MaximumCoinAmount(), 1000);
    ASSERT_LT(Bank()->CoinAmount(), Bank()->ThresholdCoinAmount());
    const int expected = WinUntil(Bank()->ThresholdCoinAmount());
    ASSERT_LT(expected, Bank()->MaximumCoinAmount());
    EXPECT_TRUE(IsVisible("PiggyBankButton/Badge/Dot"));

    Look();
    EXPECT_EQ(TextOf("PiggyBankPanel/CoinInfo/Amount"), std::to_string(expected));
    EXPECT_TRUE(IsTileOn());
    EXPECT_FALSE(IsVisible("PiggyBankButton/Badge/Dot"));
    const int goldBefore = Gold();
    Buy();
    // The report of the purchase tells of the bank as it was sold, with its start in Unix seconds.
    const std::vector<Value> sales = Tracked("Purchase");
    ASSERT_FALSE(sales.empty());
    const Value& details = sales.front()["eventData"]["piggyBankPurchaseDetails"];
    EXPECT_EQ(Json::Print(details),
              Json::Print(Json::Parse(fmt::format(R"({{"coinAmount":{},"purchaseCount":0,"startDate":{}}})", expected,
                                                  Bank()->startDateTime.ToUnixTimeSeconds()))));
    WaitFor("PurchaseSuccessPanel/TapToClaim");
    TapAt(ANYWHERE);
    WaitUntilGone("PurchaseSuccessPanel");
    EXPECT_EQ(Gold(), goldBefore + expected);
    EXPECT_EQ(Bank()->CoinAmount(), 0);
    EXPECT_EQ(Bank()->PurchaseCount(), 1);
    EXPECT_EQ(Bank()->Data().purchasedCoinAmounts, std::vector<int>{expected});
    EXPECT_EQ(InAppPurchaseController::InAppPurchaseData().purchases.back().packageID, "piggybank_1");
    // Every opening of the bank, the two looks among them, counts as an impression.
    EXPECT_THAT(TrackedData("PopUpImpression"),
                testing::AllOf(testing::SizeIs(testing::Ge(2)), testing::Each(R"({"eventName":"PiggyBank"})")));
}

TEST_F(PiggyBankJourney, ThePanelTellsWhatTheBankNeedsAtEachStateAndItsInfoTheLimits) {
    Begin(RICH_MULTIPLIER);
    const auto coinsAround = [this] {
        return std::vector<bool>{IsVisible("PiggyBankPanel/CoinLeft"), IsVisible("PiggyBankPanel/CoinRight")};
    };
    const auto barValue = [this] { return WaitFor("PiggyBankPanel/Progress")->Get<CustomSlider>()->Value(); };
    Look();
    EXPECT_EQ(TextOf("PiggyBankPanel/Description"), "Win levels to collect 600 coins and unlock your piggy bank!");
    EXPECT_EQ(TextOf("PiggyBankPanel/Progress/Threshold/Amount"), "600");
    EXPECT_EQ(TextOf("PiggyBankPanel/Progress/Maximum/Amount"), "1000");
    EXPECT_EQ(coinsAround(), (std::vector<bool>{false, false}));
    EXPECT_FLOAT_EQ(barValue(), 0);

    // The info panel comes first and the bank returns after it.
    Tap("PiggyBankPanel/Info");
    WaitFor("PiggyBankInfoPanel/Hint");
    EXPECT_EQ(TextOf("PiggyBankInfoPanel/Multiply/Multiplier"), "x20");
    EXPECT_EQ(TextOf("PiggyBankInfoPanel/Multiply/Description"), "Each win drops 20 times its coins into the bank!");
    EXPECT_EQ(TextOf("PiggyBankInfoPanel/Limits/Description"), "Break it from 600 coins, or fill it up to 1000!");
    Tap("PiggyBankInfoPanel/Hint");
    WaitFor("PiggyBankPanel/Tile");
    CloseBank();

    // A win worth the threshold exactly makes the bank for sale.
    const int coins = WinUntil(Bank()->ThresholdCoinAmount());
    ASSERT_LT(coins, Bank()->MaximumCoinAmount());
    Look();
    EXPECT_EQ(TextOf("PiggyBankPanel/Description"), "Amazing job! Break the bank now, or fill it up for even more.");
    EXPECT_EQ(coinsAround(), (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(barValue(), coins / 1000.0f);
    EXPECT_FALSE(IsVisible("PiggyBankPanel/Tile/Sticker"));
    CloseBank();

    WinUntil(Bank()->MaximumCoinAmount());
    Look();
    EXPECT_EQ(TextOf("PiggyBankPanel/Description"), "Your piggy bank is full! Break it to keep every coin.");
    EXPECT_EQ(coinsAround(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(IsTileOn());
}

TEST_F(PiggyBankJourney, TheWinThatFillsTheBankShowsTheCoinsThatFitIn) {
    Begin(RICH_MULTIPLIER);
    Look();
    CloseBank();
    constexpr int MOST_WINS = 5;
    bool filled = false;
    for (int win = 0; win < MOST_WINS && !filled; ++win) {
        const int room = Bank()->MaximumCoinAmount() - Bank()->CoinAmount();
        const std::string shown = WinAndWatchTheBar();
        filled = lastWinsCoins >= room;
        EXPECT_EQ(shown, "+" + std::to_string(std::min(lastWinsCoins, room)));
    }
    ASSERT_TRUE(filled);
    EXPECT_EQ(Bank()->CoinAmount(), Bank()->MaximumCoinAmount());
    EXPECT_TRUE(IsVisible("PiggyBankButton/Sale") || IsVisible("PiggyBankButton/Badge/Dot"));
}

// A tap that skips the celebration while the coins fly takes the bar down at once, coins and all, and the next win
// shows it whole again.
TEST_F(PiggyBankJourney, SkippingTheWinWhileTheCoinsFlyPutsTheBarAwayWhole) {
    Begin();
    Look();
    CloseBank();
    EnterLevel();
    WinLevel(false);
    WaitFor("PiggyBankBar/Earned");
    const auto& coins = ObjectPoolController::Instance()->GetObjectPool(ObjectType::TurningCoinUI).activeObjects;
    WaitUntilTrue("a coin in flight", [&] { return !coins.empty(); });
    TapAt(ANYWHERE);
    WaitSeconds(0.1f);
    EXPECT_FALSE(IsVisible("PiggyBankBar"));
    EXPECT_TRUE(coins.empty());
    WaitFor("SuccessPanel/Continue");
    Tap("SuccessPanel/Continue");
    DismissPopUps();

    EnterLevel();
    WinLevel(false);
    WaitFor("PiggyBankBar/Earned");
    EXPECT_EQ(FindVisible("PiggyBankBar/Earned")->LocalScale().x, 1);
    EXPECT_FALSE(IsVisible("PiggyBankBar/Total/Amount"));
    WaitUntilGone("PiggyBankBar");
}

TEST_F(PiggyBankJourney, BelowTheThresholdTheTileWarnsUntilTheNextTouch) {
    Begin();
    Look();
    Tap("PiggyBankPanel/Tile/Buy");
    EXPECT_TRUE(IsVisible("PiggyBankPanel/Warning"));
    EXPECT_EQ(TextOf("PiggyBankPanel/Warning/Label"), "Collect 600 coins to break the bank!");
    EXPECT_FALSE(IsVisible("StoreSheet/Buy"));
    TapAt(ANYWHERE);
    WaitSeconds(0.2f);
    EXPECT_FALSE(IsVisible("PiggyBankPanel/Warning"));
}

TEST_F(PiggyBankJourney, EachBankSoldMovesOnToTheNextAndTheThirdEndsTheRun) {
    Begin(RICH_MULTIPLIER);
    const std::string products[] = {"piggybank_1", "piggybank_2", "piggybank_3"};
    for (int sold = 0; sold < 3; ++sold) {
        EXPECT_EQ(Bank()->InAppProduct()->name, products[sold]);
        const int full = WinUntil(Bank()->MaximumCoinAmount());
        Look();
        EXPECT_TRUE(IsVisible("PiggyBankPanel/Tile/Sticker"));
        EXPECT_FALSE(IsVisible("PiggyBankPanel/Progress"));
        const int goldBefore = Gold();
        Buy();
        WaitFor("PurchaseSuccessPanel/TapToClaim");
        TapAt(ANYWHERE);
        WaitUntilGone("PurchaseSuccessPanel");
        EXPECT_EQ(Gold(), goldBefore + full);
        EXPECT_FALSE(IsVisible("PiggyBankPanel"));
    }
    DismissPopUps();
    EXPECT_EQ(Bank()->eventState, InGameEventState::Passive);
    EXPECT_EQ(Bank()->eventIndex, 1);
    EXPECT_FALSE(IsVisible("PiggyBankButton"));
    EXPECT_EQ(Bank()->Data().purchasedCoinAmounts, (std::vector<int>{1000, 2000, 3000}));
}

TEST_F(PiggyBankJourney, ARunStartedAfterAnotherEndedInTheSameSessionOutlastsARestart) {
    Begin(RICH_MULTIPLIER);
    Bank()->DisableEvent(true);
    // A window of its own, as the calendar gives a later run.
    const DateTime now = TimeController::Instance()->CurrentTime();
    InGameEventSystem::ActivateEvent(Bank(),
                                     {.isReady = true,
                                      .activationSource = InGameEventActivationSource::InGameEventCalendar,
                                      .startDate = now,
                                      .finishDate = now.AddDays(1)},
                                     true);
    EXPECT_TRUE(Bank()->Data().totalPurchaseCoefficientAmount.has_value());
    const int coins = WinUntil(Bank()->ThresholdCoinAmount());
    Restart();
    DismissPopUps();
    EXPECT_EQ(Bank()->eventState, InGameEventState::Active);
    EXPECT_EQ(Bank()->CoinAmount(), coins);
}

TEST_F(PiggyBankJourney, AClockSetBackBeforeTheEndKeepsTheRunThroughAKill) {
    Begin(RICH_MULTIPLIER);
    WinAndReturnToMenu();
    // About an hour of the two days' window is left.
    Restart(TimeSpan::FromHours(43));
    DismissPopUps();
    const PiggyBank::PiggyBankData before = Bank()->Data();
    ASSERT_GT(before.coinAmount, 0);
    ASSERT_TRUE(before.totalPurchaseCoefficientAmount.has_value());
    const TimeSpan setBack = TimeSpan::FromMinutes(20);
    ASSERT_GT(Bank()->finishDateTime - TimeController::Instance()->CurrentTime(), setBack + setBack);
    // The game's time moves on by as much as the clock went back, which still leaves the run some minutes; the clock
    // that the next start finds leaves it more.
    JumpClock(-setBack);
    // As a running race does, the game asks for the server's time again, and the events' times follow its answer.
    WaitSeconds(11);
    ZubZorphServices::TimeService().VerifyServerTime();
    WaitSeconds(3);
    KillAndRestart();
    DismissPopUps();
    ASSERT_EQ(Bank()->eventState, InGameEventState::Active);
    EXPECT_EQ(Bank()->CoinAmount(), before.coinAmount);
    EXPECT_EQ(Bank()->Data().totalPurchaseCoefficientAmount, before.totalPurchaseCoefficientAmount);
}

TEST_F(PiggyBankJourney, ABankForSaleIsOfferedToAPlayerOutOfLivesEveryThreeHours) {
    Begin(RICH_MULTIPLIER);
    WinUntil(Bank()->ThresholdCoinAmount());
    Look();
    CloseBank();

    EXPECT_EQ(LoseEveryLife(), (std::vector<bool>{false, false, false, false, true})) << "only the last loss";
    CloseBank();
    DismissPopUps();

    // The player puts the game away until the lives are back, but the bank waits three hours from its last offer.
    Minimise(TimeSpan::FromHours(2));
    DismissPopUps();
    const std::vector<bool> tooSoon = LoseEveryLife();
    ASSERT_FALSE(tooSoon.empty());
    EXPECT_EQ(std::ranges::count(tooSoon, true), 0);
    DismissPopUps();

    Minimise(TimeSpan::FromHours(1));
    DismissPopUps();
    const std::vector<bool> later = LoseEveryLife();
    ASSERT_FALSE(later.empty());
    EXPECT_TRUE(later.back()) << "three hours on";
    EXPECT_EQ(std::ranges::count(later, true), 1);
}

/// Frames from the player's consent to the confirmation.
constexpr int FRAMES_TO_CONFIRMATION = 10;

/// The parameter is the number of frames between the player's consent and the kill.
class KilledPiggyBank : public PiggyBankJourney, public testing::WithParamInterface<int> {};

TEST_P(KilledPiggyBank, ABankBoughtIsPaidExactlyOnce) {
    Begin(RICH_MULTIPLIER);
    const int coins = WinUntil(Bank()->ThresholdCoinAmount());
    const int goldBefore = Gold();
    Look();
    Buy();
    const bool confirmed = KillDuringThePurchase(GetParam());
    if (GetParam() == FRAMES_TO_CONFIRMATION) {
        ASSERT_TRUE(confirmed) << "the frames reach the confirmation";
    }
    EXPECT_EQ(Gold(), goldBefore + coins);
    EXPECT_EQ(Bank()->CoinAmount(), 0);
    EXPECT_EQ(Bank()->PurchaseCount(), 1);
    EXPECT_EQ(InAppPurchaseController::PurchaseCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledPiggyBank, testing::Range(0, FRAMES_TO_CONFIRMATION + 1));

} // namespace
