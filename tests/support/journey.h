#pragma once

#include "driver/driver.h"
#include "driver/sight.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/text/text.h"

#include <gmock/gmock.h>

/// The fixture of tests that play the real game through touches.
class Journey : public testing::Test, public Driver {
protected:
    /// The levels before it lead straight into the next; from its win on, the way goes through the menu.
    static constexpr int FIRST_LEVEL_WON_ON_A_PANEL = 4;
    /// Its details introduce the boosters as they unlock, and a new player picks one before playing.
    static constexpr int LEVEL_WHOSE_DETAILS_WANT_A_BOOSTER = 8;

    /// Launches a new profile that has won the levels before this one.
    void StartAtLevel(int level) { Launch({.level = level}); }
    /// Launches a scene of tests/assets/scenes/ instead of the game.
    void StartFixture(const std::string& scene) { Launch({.scene = scene}); }

    /// Wins every level before this one through the menu, from a new player's first start, with all that a player
    /// meets. The opening's boards are a game of their own, with a journey of their own: the climb starts where they
    /// hand over to the first level. The levels are won outright, as the menu is what is counted, and the bot's climb
    /// takes minutes.
    void ClimbFromTheFirstStart(int last) {
        Options options;
        options.ShowAllThatAPlayerMeets();
        options.match3Opening = false;
        Launch(options);
        Tap("Accept");
        for (int level = 1; level < last; ++level) {
            OpenAsANewPlayer(level);
            WinLevel();
            if (level >= FIRST_LEVEL_WON_ON_A_PANEL) {
                Tap("SuccessPanel/Continue");
            }
        }
    }

    /// The first levels follow each other by themselves; later ones open from the menu, past what it shows first, and
    /// through the level's details and what they explain.
    void OpenAsANewPlayer(int level) {
        if (level <= FIRST_LEVEL_WON_ON_A_PANEL) {
            return;
        }
        DismissPopUps();
        Tap("PlayButton");
        if (level == LEVEL_WHOSE_DETAILS_WANT_A_BOOSTER) {
            WaitFor("BoosterNote");
            Tap("LevelDetailsPanel/Boosters/Bomb");
        }
        FollowTheDetailsGuides();
        // The win streak's voucher is explained in a speech bubble, which asks for a tap before the level.
        if (!CanTap("LevelDetailsPanel/Play") && IsVisible("Words")) {
            TapAt(Camera::WorldToScreen(FindVisible("Words")->WorldRect().Center()));
        }
        Tap("LevelDetailsPanel/Play");
    }

    /// The texts that show in the holder and whose letters lie, wholly or in part, under or over the cover: a line
    /// under the tab bar, a sticker under a close button. The cover's own texts do not count.
    std::vector<std::string> TextsUnder(const std::string& holder, const std::string& cover) {
        const Ref<Node> covering = WaitFor(cover);
        const Rect area = covering->WorldRect();
        const Sight sight;
        std::vector<std::string> found;
        for (const Ref<Text>& text : WaitFor(holder)->GetAllInChildren<Text>()) {
            const bool shows = sight.IsShowing(*text->node) && !text->GetText().empty();
            if (shows && !text->node->IsInside(covering) && !area.Intersection(text->Bounds()).IsEmpty()) {
                found.push_back(text->GetText());
            }
        }
        return found;
    }

    /// A player of the first week whom the game, brought back a day later, greets with the daily gift takes it.
    void TakeTheDailyGift() {
        Tap("DailyLifeGiftPanel/Claim");
        WaitUntilGone("DailyLifeGiftPanel");
    }

    /// After a loss the player takes the boosters that they have onto the board.
    void PickBoosters() {
        for (const std::string booster : {"HorizontalRocket", "CrossRocket", "Bomb"}) {
            const std::string button = "LevelDetailsPanel/Boosters/" + booster;
            if (CanTap(button) && IsVisible(button + "/Badge/Count") && TextOf(button + "/Badge/Count") != "0") {
                Tap(button);
            }
        }
    }

    /// After a loss, turns down the continue panel's offers and the advice until the level's details show.
    void RefuseTheOffers() {
        while (!IsVisible("LevelDetailsPanel") || IsVisible("PreLevelAdvicePanel")) {
            Tap(IsVisible("PreLevelAdvicePanel") ? "PreLevelAdvicePanel/Close" : "ContinuePanel/Close");
            WaitSeconds(1);
        }
    }

    /// Plays the next level to a loss, refuses every offer and closes the level's details.
    void LoseAndGoHome() {
        EnterLevel();
        LoseLevel();
        WaitFor("ContinuePanel");
        RefuseTheOffers();
        Tap("LevelDetailsPanel/Close");
    }

    /// From a lost level back to the menu, past the offers and what a kept streak or voucher says until a tap.
    void LeaveTheLevel() {
        RefuseTheOffers();
        while (!CanTap("LevelDetailsPanel/Close")) {
            TapAt(Screen::Size() / 2.0f);
            WaitSeconds(1);
        }
        Tap("LevelDetailsPanel/Close");
        DismissPopUps();
    }

    /// Kills the game once a purchase that has been asked for has run the frames, or sooner when it is confirmed, and
    /// starts it again on an idle menu. Says whether the confirmation had shown.
    bool KillDuringThePurchase(int frames) {
        for (int frame = 0; frame < frames && !IsVisible("PurchaseSuccessPanel"); ++frame) {
            Step();
        }
        const bool confirmed = IsVisible("PurchaseSuccessPanel");
        KillAndRestart();
        DismissPopUps();
        WaitSeconds(1);
        return confirmed;
    }

    /// Buys the smallest gold pack of the store's open gold page, claims it and goes back to the home tab.
    void BuyTheSmallestGoldPack() { BuyGoldPack("Gold1"); }

    /// The same with the gold pack of that tile.
    void BuyGoldPack(const std::string& tile) {
        Tap(tile + "/Buy");
        Tap("StoreSheet/Buy");
        WaitFor("PurchaseSuccessPanel/TapToClaim");
        TapAt({20, 1000});
        WaitUntilGone("PurchaseSuccessPanel");
        Tap("HomeTab");
    }

    /// The introduction of the win streak takes the first visit of the menu; a race's first run waits for the
    /// visit after a win, and its tutorial opens the race's panel. The player stays below the quests' level, whose
    /// introduction would take that visit.
    void WaitForTheTutorialsPanel(const std::string& panel) {
        WaitForScene("Menu");
        DismissPopUps();
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        WaitForScene("Menu");
        WaitPastOtherEvents(panel);
    }

    /// The events that run beside every window may offer themselves first.
    void WaitPastOtherEvents(const std::string& panel) {
        for (int tries = 0; tries < 20 && !IsVisible(panel); ++tries) {
            for (const char* other :
                 {"TrophyRacePanel/Close", "LuckyDrawPanel/Close", "ZorphDuelPanel/Close", "RateUsPanel/Close"}) {
                if (IsVisible(other)) {
                    Tap(other);
                }
            }
            WaitSeconds(0.5f);
        }
        WaitFor(panel);
    }

    /// Plays the next level to a win and goes on to the menu, past what it offers there.
    void WinAndReturnToMenu() {
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        DismissPopUps();
    }
};
