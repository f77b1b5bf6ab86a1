#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/zub_zorph_services.h"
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

} // namespace
