#include "support/journey.h"

namespace {

/// The bot's choices, and so the whole journey, follow from it.
constexpr std::int64_t SEED = 15;
constexpr int LAST_LEVEL = 15;
/// The first three levels lead straight into the next one; from the fourth the way goes through the menu.
constexpr int LAST_LEVEL_WITHOUT_MENU = 3;
constexpr int LEVEL_LEFT_BY_A_RESTART = 7;
/// Its details hold the play button back until a booster is picked.
constexpr int LEVEL_THAT_UNLOCKS_BOOSTERS = 8;
constexpr int LEVEL_TO_LOSE = 9;
constexpr int LEVEL_BEFORE_A_PURCHASE = 11;
constexpr int PACK_GOLD = 1000;
/// The bot needs nearly all the moves of some levels, so it may lose one now and then.
constexpr int MOST_ATTEMPTS = 3;
constexpr Vec2 ANYWHERE{20, 1000};

std::string PlayButtonText(int level) {
    return fmt::format("Level {}", level);
}

/// Plays as a new player does: only by touches on what shows, through every panel on the way.
class NewPlayer : public Journey {
protected:
    void ConsentAndBegin() {
        Launch({.seed = SEED});
        Tap("Accept");
        WaitForScene("Level-1");
    }

    void WaitUntilMenuIsFree() {
        DismissPopUps();
        goldInMenu = GoldShown();
    }

    void OpenFromTheMenu(int level) {
        WaitUntilMenuIsFree();
        ASSERT_EQ(TextOf("PlayButton"), PlayButtonText(level));
        Tap("PlayButton");
        if (level == LEVEL_THAT_UNLOCKS_BOOSTERS) {
            WaitFor("BoosterNote");
            Tap("LevelDetailsPanel/Boosters/Bomb");
        }
        Tap("LevelDetailsPanel/Play");
        WaitUntilPlaying();
    }

    /// Plays until the level is won. Out of moves it buys more while the gold lasts, as a player would; else it
    /// refuses the offer and tries again.
    void Win(int level) {
        for (int attempt = 1; !PlayLevel();) {
            if (BuyMoreMoves()) {
                continue;
            }
            ASSERT_LT(attempt++, MOST_ATTEMPTS) << "The bot keeps losing level " << level;
            Refuse();
            TryAgain();
        }
        if (level > LAST_LEVEL_WITHOUT_MENU) {
            Tap("SuccessPanel/Continue");
        }
    }

    void WasteMovesUntilTheOffer() {
        while (TextOf("TopBar/Moves/Count") != "0") {
            WasteTurn();
        }
        WaitFor("ContinuePanel/PlayOn");
    }

    bool BuyMoreMoves() {
        WaitFor("ContinuePanel/PlayOn");
        const int price = std::stoi(TextOf("ContinuePanel/Price"));
        if (goldInMenu < price) {
            return false;
        }
        Tap("ContinuePanel/PlayOn");
        goldInMenu -= price;
        return true;
    }

    void Refuse() {
        while (!IsVisible("LevelDetailsPanel") && !IsVisible("PreLevelAdvicePanel")) {
            Tap("ContinuePanel/Close");
            WaitSeconds(1);
        }
    }

    /// Takes the advice that follows a first loss of a hard level.
    void TryAgain() {
        if (IsVisible("PreLevelAdvicePanel")) {
            Tap("PreLevelAdvicePanel/Use");
        }
        Tap("LevelDetailsPanel/Play");
        WaitUntilPlaying();
    }

    void BuyAGoldPack() {
        Tap("StoreTab");
        Tap("GoldButton");
        Tap("Gold1/Buy");
        Tap("StoreSheet/Buy");
        WaitFor("PurchaseSuccessPanel/TapToClaim");
        TapAt(ANYWHERE);
        WaitUntilGone("PurchaseSuccessPanel");
        Tap("HomeTab");
    }

    int GoldShown() { return NumberOf("GoldIndicator/Value"); }

    int goldInMenu = 0;
};

TEST_F(NewPlayer, ReachesLevelSixteenByTouchesAlone) {
    ConsentAndBegin();
    for (int level = 1; level <= LAST_LEVEL_WITHOUT_MENU + 1; ++level) {
        WaitForScene(fmt::format("Level-{}", level));
        Win(level);
    }

    for (int level = LAST_LEVEL_WITHOUT_MENU + 2; level <= LAST_LEVEL; ++level) {
        OpenFromTheMenu(level);
        if (level == LEVEL_LEFT_BY_A_RESTART) {
            const int gold = goldInMenu;
            PlayTurn();
            PlayTurn();
            Restart();
            OpenFromTheMenu(level);
            EXPECT_EQ(goldInMenu, gold);
        }
        if (level == LEVEL_TO_LOSE) {
            WasteMovesUntilTheOffer();
            Tap("ContinuePanel/PlayOn");
            WaitUntilPlaying();
            EXPECT_EQ(TextOf("TopBar/Moves/Count"), "5");
            WasteMovesUntilTheOffer();
            Refuse();
            EXPECT_TRUE(ShowsText("Level failed!"));
            TryAgain();
        }
        Win(level);
        if (level == LEVEL_BEFORE_A_PURCHASE) {
            WaitUntilMenuIsFree();
            const int gold = goldInMenu;
            BuyAGoldPack();
            WaitUntilMenuIsFree();
            EXPECT_EQ(goldInMenu, gold + PACK_GOLD);
        }
    }
    WaitUntilMenuIsFree();
    EXPECT_EQ(TextOf("PlayButton"), PlayButtonText(LAST_LEVEL + 1));
}

} // namespace
