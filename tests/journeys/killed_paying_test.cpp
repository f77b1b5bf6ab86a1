#include "driver/ledger.h"
#include "engine/platform/paths.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "support/journey.h"

namespace {

/// What a player holds of what the ways of paying bring.
struct Held {
    int gold = 0;
    int purchases = 0;

    bool operator==(const Held&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Held& held) {
        return out << held.gold << " gold, " << held.purchases << " purchases";
    }
};

class KilledPaying : public Journey {
public:
    using Journey::LoseAndGoHome;
    using Journey::WinAndReturnToMenu;

    static Held Now() { return {CurrencySystem::Instance()->GetGoldCount(), InAppPurchaseController::PurchaseCount()}; }

    /// What the player does once the game is back: close or take what it offers, and let what flies land.
    void Settle() {
        DismissPopUps();
        WaitSeconds(3);
        DismissPopUps();
    }
};

// Every way gold reaches the save, killed at moments from the tap that pays on: after the next start, once the
// player has taken what the game offers again, the player holds what an unkilled game gave them, neither less nor
// more: before, plus what was earned, minus what was spent.
TEST_F(KilledPaying, EveryWayOfPayingGoldHoldsTheSumAcrossAKillAtAnyMoment) {
    const std::filesystem::path root = Paths::Data();
    const struct {
        const char* way;
        Options start;
        /// Up to the moment before the payment.
        std::function<void(KilledPaying&)> prepare;
        /// What starts the payment; the kill comes after it.
        std::function<void(KilledPaying&)> pay;
    } ways[] = {
        {"the daily bonus",
         {.level = 20, .dailyBonus = true},
         [](KilledPaying& game) { game.WaitFor("DailyBonusPanel/Claim"); },
         [](KilledPaying& game) { game.Tap("DailyBonusPanel/Claim"); }},
        {"a gold pack",
         {.level = 12},
         [](KilledPaying& game) {
             game.DismissPopUps();
             game.Tap("StoreTab");
             game.WaitSeconds(0.5f);
             if (game.CanTap("GoldButton")) {
                 game.Tap("GoldButton");
             }
             game.Tap("Gold1/Buy");
             game.WaitFor("StoreSheet/Buy");
         },
         [](KilledPaying& game) { game.Tap("StoreSheet/Buy"); }},
        {"a win sent to the server later",
         {.level = 40},
         [](KilledPaying& game) {
             game.DismissPopUps();
             game.WaitUntilTrue("the sign-in", HasSignedIn);
             game.SetFailing("server", true);
             game.WinAndReturnToMenu();
         },
         [](KilledPaying& game) { game.SetFailing("server", false); }},
        {"the login's answer at a start",
         {.level = 40},
         [](KilledPaying& game) {
             game.DismissPopUps();
             game.WinAndReturnToMenu();
             game.WaitUntilTrue("the sign-in", HasSignedIn);
         },
         [](KilledPaying& game) { game.KillAndRestart(); }},
        {"a special offer",
         {.level = 30, .specialOffers = true},
         [](KilledPaying& game) {
             game.DismissPopUps();
             // Offers start when the menu sets up after the calendar has arrived: back from a lost level.
             game.LoseAndGoHome();
             game.DismissPopUps();
             game.Tap("StoreTab");
             game.Tap("SpecialOfferStorePanel/Buy");
             game.WaitFor("StoreSheet/Buy");
         },
         [](KilledPaying& game) { game.Tap("StoreSheet/Buy"); }},
    };
    // From the frame after the tap to well after the payment's flights.
    const float moments[] = {0, 0.05f, 0.3f, 1, 6};
    for (const auto& [way, start, prepare, pay] : ways) {
        SCOPED_TRACE(way);
        Options options = start;
        options.dataFolder = root / way / "unkilled";
        Launch(options);
        prepare(*this);
        const Held before = Now();
        pay(*this);
        Settle();
        const Held paid = Now();

        for (const float moment : moments) {
            SCOPED_TRACE(testing::Message() << "killed " << moment << " s after");
            options.dataFolder = root / way / std::to_string(moment);
            Launch(options);
            prepare(*this);
            ASSERT_EQ(Now(), before);
            pay(*this);
            moment == 0 ? Step() : WaitSeconds(moment);
            KillAndRestart();
            Settle();
            EXPECT_EQ(Now(), paid);
            // And a start after that one pays nothing more.
            KillAndRestart();
            Settle();
            EXPECT_EQ(Now(), paid);
        }
    }
}

} // namespace
