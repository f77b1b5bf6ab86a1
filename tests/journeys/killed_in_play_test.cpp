#include "driver/race_rules.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/input_manager.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "support/journey.h"

namespace {

/// What a win pays: its gold, the booster that the menu's season pass hands out for it, and the level.
struct Holdings {
    int gold = 0;
    int crossRockets = 0;
    int lastSubmittedLevel = 0;

    Holdings operator-(const Holdings& other) const {
        return {gold - other.gold, crossRockets - other.crossRockets, lastSubmittedLevel - other.lastSubmittedLevel};
    }
    bool operator==(const Holdings&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Holdings& held) {
        return out << held.gold << " gold, " << held.crossRockets << " cross rockets, last submitted level "
                   << held.lastSubmittedLevel;
    }
};

class KilledInPlay : public Journey {
protected:
    /// A new profile at the level, in a folder of its own under the test's.
    void StartInFolder(const std::filesystem::path& root, const std::string& name, int level) {
        Launch({.dataFolder = root / name, .level = level});
        DismissPopUps();
    }

    static Holdings Held() {
        return {CurrencySystem::Instance()->GetGoldCount(),
                InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::CrossRocket),
                UserDataController::Instance()->lastSubmittedLevel};
    }
    static int Coupons() { return InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::ExtraMoves); }
    static int Lives() { return LifeSystem::Instance()->GetLifeData().lifeCount; }

public:
    // For the cases' steps.
    using Journey::LoseAndGoHome;
    using Journey::WinAndReturnToMenu;

    static void SetGold(int gold) {
        GameEconomy::Instance()->SetItemCount(Gifts::ConsumableItemType::Gold,
                                              Gifts::ConsumableItemAmountType::CountBased, gold,
                                              CurrencyChangeSource::Unknown);
    }

    /// Buys on the open store sheet and taps the purchase's confirmation away.
    void PayAndClaim() {
        Tap("StoreSheet/Buy");
        WaitFor("PurchaseSuccessPanel/TapToClaim");
        TapAt({20, 1000});
        WaitUntilGone("PurchaseSuccessPanel");
    }
};

// A win at level 20 pays its level's gold, and on the menu the season pass's stage that it completes: gold and a
// booster. Killed at any moment from the win on, the game pays all of it once: with the win, or, where the kill took
// the win back before its commit, when the level is won again.
TEST_F(KilledInPlay, AWinsRewardsArePaidOnceWhateverMomentKillsTheGame) {
    const std::filesystem::path root = Paths::Data();
    constexpr int LEVEL = 20;
    StartInFolder(root, "unkilled", LEVEL);
    const Holdings start = Held();
    WinAndReturnToMenu();
    const Holdings paid = Held() - start;
    ASSERT_EQ(paid.lastSubmittedLevel, 1);
    ASSERT_GT(paid.crossRockets, 0) << "the season pass pays no stage for this win: " << paid;

    const struct {
        const char* moment;
        std::function<void(KilledInPlay&)> playOn;
    } cases[] = {
        // The server must not have heard of the win before the save holds it.
        {"the frame that wins, before its commit",
         [](KilledInPlay&) { ASSERT_TRUE(Preferences::IsCommitCountAhead()); }},
        {"the first steps of the win sequence", [](KilledInPlay& game) { game.WaitSeconds(0.25f); }},
        {"the leftover moves turning into boosters", [](KilledInPlay& game) { game.WaitSeconds(3); }},
        {"the success panel", [](KilledInPlay& game) { game.WaitFor("SuccessPanel/Continue"); }},
        {"the menu, before its season pass pays",
         [](KilledInPlay& game) {
             game.Tap("SuccessPanel/Continue");
             game.WaitForScene("Menu");
         }},
    };
    for (const auto& [moment, playOn] : cases) {
        SCOPED_TRACE(moment);
        StartInFolder(root, moment, LEVEL);
        ASSERT_EQ(Held(), start);
        EnterLevel();
        WinLevel(false);
        playOn(*this);
        KillAndRestart();
        DismissPopUps();
        if (Held().lastSubmittedLevel == start.lastSubmittedLevel) {
            EXPECT_EQ(Held(), start) << "the win was lost with the kill, but not all that it paid";
            WinAndReturnToMenu();
        }
        EXPECT_EQ(Held() - start, paid);
        // What the server holds of the level is what the device holds.
        WaitUntilTrue("the server to hold the level", [this] {
            return Backend().FindAccount(ZubZorphServices::UserID())->scores.at("LastSubmittedLevel") ==
                   UserDataController::Instance()->lastSubmittedLevel;
        });
    }
}

// "Play on" spends the continue's price and gives the lost level five more moves. A kill takes the level with it, and
// a life; the price comes back as long as no move of the continue was made, and not once the continue was played.
TEST_F(KilledInPlay, AContinueKilledBeforeItsFirstMoveGivesItsPriceBack) {
    const std::filesystem::path root = Paths::Data();
    const struct {
        const char* what;
        int coupons;
        bool playsAMove;
    } cases[] = {
        {"paid with gold", 0, false},
        {"paid with a coupon", 2, false},
        {"paid with gold and played", 0, true},
    };
    for (const auto& [what, coupons, playsAMove] : cases) {
        SCOPED_TRACE(what);
        StartInFolder(root, what, 20);
        GameEconomy::Instance()->SetItemCount(Gifts::ConsumableItemType::ExtraMoves,
                                              Gifts::ConsumableItemAmountType::CountBased, coupons,
                                              CurrencyChangeSource::Unknown);
        EnterLevel();
        LoseLevel();
        WaitFor("ContinuePanel/PlayOn");
        const int gold = Held().gold;
        const int lives = Lives();
        Tap("ContinuePanel/PlayOn");
        WaitUntilPlaying();
        ASSERT_EQ(Held().gold, coupons > 0 ? gold : gold - 900);
        ASSERT_EQ(Coupons(), std::max(coupons - 1, 0));
        if (playsAMove) {
            PlayTurn();
        }
        WaitSeconds(1);

        KillAndRestart();
        DismissPopUps();
        EXPECT_EQ(Lives(), lives - 1);
        EXPECT_EQ(Held().gold, playsAMove ? gold - 900 : gold);
        EXPECT_EQ(Coupons(), coupons);
        EXPECT_EQ(QZPlayerPrefs::GetInt("AmountOfGoldSpent"), playsAMove ? 900 : 0);
        // Once only.
        KillAndRestart();
        DismissPopUps();
        EXPECT_EQ(Held().gold, playsAMove ? gold - 900 : gold);
        EXPECT_EQ(Lives(), lives - 1);
    }
}

// Every way of buying a continue on a lost level, killed before the continue's first move: the level is lost with the
// kill, and what paid for the continue comes back at the next start, once. Gold comes back as gold; a continue that
// came with a purchase for money comes back as the voucher that buys one, and the purchase's goods stay.
TEST_F(KilledInPlay, AContinueBoughtAnyWayAndKilledBeforeItsFirstMoveComesBack) {
    const std::filesystem::path root = Paths::Data();
    constexpr int GOLD_SHORT_OF_A_CONTINUE = 100;
    const struct {
        const char* way;
        Options start;
        /// From the menu to the lost level's continue panel.
        std::function<void(KilledInPlay&)> reach;
        /// From the continue panel to the continued level.
        std::function<void(KilledInPlay&)> buy;
        int goldBack;
        int couponsBack;
    } cases[] = {
        {"Play on, with gold that the store sold for it",
         {.level = 20},
         [](KilledInPlay& game) {
             game.SetGold(GOLD_SHORT_OF_A_CONTINUE);
             game.EnterLevel();
             game.LoseLevel();
         },
         [](KilledInPlay& game) {
             game.Tap("ContinuePanel/PlayOn");
             game.WaitFor("StorePage");
             if (game.CanTap("GoldButton")) {
                 game.Tap("GoldButton");
             }
             game.Tap("Gold1/Buy");
             game.PayAndClaim();
             game.Tap("StorePage/Close");
             game.Tap("ContinuePanel/PlayOn");
         },
         900,
         0},
        {"the continue panel's card of moves",
         {.level = 20},
         [](KilledInPlay& game) {
             game.EnterLevel();
             game.LoseLevel();
         },
         [](KilledInPlay& game) {
             game.Tap("ExtraMoveCard/Buy");
             game.PayAndClaim();
         },
         0,
         1},
        {"a special offer's card",
         {.level = 30, .specialOffers = true},
         [](KilledInPlay& game) {
             // Offers start when the menu sets up after the calendar has arrived: back from a lost level.
             game.LoseAndGoHome();
             game.DismissPopUps();
             game.EnterLevel();
             game.LoseLevel();
         },
         [](KilledInPlay& game) {
             game.Tap("SpecialOfferEndGamePanel/Buy");
             game.PayAndClaim();
         },
         0,
         1},
        {"the gold rush's card",
         {.level = 13, .prepare = RunNoRemoteEvents},
         [](KilledInPlay& game) {
             game.PutEventOn(InGameEvents::InGameEventType::GoldRush);
             game.DismissPopUps();
             // The card sells the gold that the rush's first stages hold locked.
             for (int won = 0; won < 10; ++won) {
                 game.WinAndReturnToMenu();
             }
             game.EnterLevel();
             game.LoseLevel();
             game.WaitFor("GoldRushEndGamePanel/Buy");
             game.WaitUntilGone("GoldRushEndGamePanel/Buy/Loading");
         },
         [](KilledInPlay& game) {
             game.Tap("GoldRushEndGamePanel/Buy");
             game.PayAndClaim();
         },
         0,
         1},
        {"the season pass, bought from the continue panel",
         {.level = 40},
         [](KilledInPlay& game) {
             // A win unlocks the calendar's pass; the player has seen it.
             game.WinAndReturnToMenu();
             game.Tap("ZudOrivBar");
             game.Tap("ZudOrivFullScreenPanel/Close");
             game.EnterLevel();
             game.LoseLevel();
         },
         [](KilledInPlay& game) {
             game.Tap("ZudOrivOfferCard/Action");
             game.Tap("ZudOrivPurchasePanel/Footer/Product/Buy");
             game.Tap("StoreSheet/Buy");
             game.WaitFor("ZudOrivPurchaseCanvas/Group/Claim");
             game.WaitSeconds(2);
             game.TapAt({0, 0});
             game.WaitUntilGone("ZudOrivPurchaseCanvas/Group");
         },
         0,
         1},
    };
    for (const auto& [way, start, reach, buy, goldBack, couponsBack] : cases) {
        SCOPED_TRACE(way);
        Options options = start;
        options.dataFolder = root / way;
        Launch(options);
        DismissPopUps();
        reach(*this);
        WaitFor("ContinuePanel");
        buy(*this);
        WaitUntilPlaying();
        ASSERT_EQ(InputManager::Instance()->GetMovesLeft(), 5);
        // What the player holds with the continue bought, and what they bought for money.
        const int gold = Held().gold;
        const int coupons = Coupons();
        const int purchases = InAppPurchaseController::PurchaseCount();
        WaitSeconds(1);

        for (int kill = 1; kill <= 2; ++kill) {
            SCOPED_TRACE(kill);
            KillAndRestart();
            DismissPopUps();
            EXPECT_EQ(Held().gold, gold + goldBack);
            EXPECT_EQ(Coupons(), coupons + couponsBack);
            EXPECT_EQ(InAppPurchaseController::PurchaseCount(), purchases);
        }
    }
}

} // namespace
