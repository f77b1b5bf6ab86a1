#include "game/economy/gold/currency_system.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_full_screen_panel.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_panels.h"
#include "game/events/framework/in_game_event_system.h"
#include "support/journey.h"

using namespace InGameEvents;
using InGameEvents::LuckDrawEvent::LuckyDrawFullScreenPanel;
using State = InGameEvents::LuckDrawEvent::LuckyDrawUIController::LuckyDrawState;

namespace {

/// A player at level 15, where the lucky draw runs.
class LuckyDrawJourney : public Journey {
protected:
    void SetUp() override {
        Launch({.level = 15});
        DismissPopUps();
    }

    static Ref<LuckyDraw> Draw() { return InGameEventSystem::Instance()->GetInGameEvent<LuckyDraw>(); }
    static State TableState() { return Draw()->LuckyDrawUIController()->luckyDrawState; }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    void Enter() {
        Tap("LuckyDrawButton");
        Tap("LuckyDrawPanel/Enter");
        WaitFor("LuckyDrawTable/Safe/Body/Deck");
    }

    /// Picks the second card, or the next one while that is faded out after a continue, and waits until the draw
    /// is decided.
    void Pick() {
        const std::string deck = "LuckyDrawTable/Safe/Body/Deck/Statics/Static";
        Tap(deck + (CanTap(deck + "2") ? "2" : "3"));
        WaitUntilTrue("the draw",
                      [] { return TableState() == State::ReadyToCollect || TableState() == State::Failed; });
    }

    /// Picks until the thief comes, which a run of thirty steps cannot avoid for long.
    void PickUntilTheThief() {
        while (TableState() != State::Failed) {
            ASSERT_LT(Draw()->step, Draw()->StepCount() - 1) << "no thief in the whole run";
            Pick();
        }
    }

    /// The gold of the cached gift.
    static int CachedGold() {
        int gold = 0;
        for (const auto& item : Draw()->cachedGift->consumableItems) {
            gold += item->giftType == Gifts::ConsumableItemType::Gold ? item->amount : 0;
        }
        return gold;
    }
};

TEST_F(LuckyDrawJourney, AFreeEntryFillsTheRowAndCollectingRaisesTheCounters) {
    const int gold = Gold();
    Enter();
    EXPECT_EQ(Gold(), gold);
    Pick();
    ASSERT_EQ(TableState(), State::ReadyToCollect) << "the first step has no thief";
    EXPECT_EQ(Draw()->step, 1);
    EXPECT_TRUE(IsVisible("LuckyDrawTable/Safe/Body/Gifts/Row"));
    EXPECT_EQ(Draw()->cachedGift->AllItems().size(), 1u);
    const int won = CachedGold();

    Tap("LuckyDrawTable/Safe/Body/Collect");
    Tap("LuckyDrawConfirmation/Footer/Quit");
    Tap("LuckyDrawRewards/Footer/Collect");
    WaitSeconds(2);
    EXPECT_EQ(Gold(), gold + won);
    EXPECT_FALSE(Draw()->HasCachedItems());
    EXPECT_EQ(Draw()->step, 0);

    DismissPopUps();
    Tap("LuckyDrawButton");
    EXPECT_EQ(TextOf("LuckyDrawPanel/Footer/Enter/Price"), "1500");
    Tap("LuckyDrawPanel/Enter");
    WaitFor("LuckyDrawTable/Safe/Body/Deck");
    EXPECT_EQ(Gold(), gold + won - LuckyDraw::REENTRY_COST);
}

TEST_F(LuckyDrawJourney, TheFirstThiefOfAPlayersFirstDrawIsContinuedForFree) {
    Enter();
    PickUntilTheThief();
    EXPECT_EQ(TextOf("LuckyDrawTable/Safe/Body/Gifts/Fail/Continue/Label"), "Continue for free");
    EXPECT_FALSE(IsVisible("LuckyDrawTable/Safe/Body/Gifts/Fail/Leave"));
    EXPECT_TRUE(ShowsText("This time you may go on for free."));
    const int gold = Gold();
    const int step = Draw()->step;
    Tap("LuckyDrawTable/Safe/Body/Gifts/Fail/Continue");
    WaitUntilTrue("the cards", [] { return TableState() == State::ReadyToCollect; });
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Draw()->step, step);
    EXPECT_FALSE(Draw()->failed);

    // The next thief costs the price of a continue, and may be left.
    PickUntilTheThief();
    EXPECT_EQ(Draw()->ContinueCost(), 1000);
    Tap("LuckyDrawTable/Safe/Body/Gifts/Fail/Leave");
    WaitUntilGone("LuckyDrawTable/Safe/Body/Deck");
    EXPECT_FALSE(Draw()->HasCachedItems());
}

TEST_F(LuckyDrawJourney, GiftsOfARunCutOffByTheGameArriveOnceAtTheNextStart) {
    Enter();
    Pick();
    Pick();
    ASSERT_TRUE(Draw()->HasCachedItems());
    const int won = CachedGold();
    const int gold = Gold();
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + won);
    EXPECT_FALSE(Draw()->HasCachedItems());
    EXPECT_EQ(Draw()->step, 0);

    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + won);
}

TEST_F(LuckyDrawJourney, GiftsLeftOnTheThiefAreLostAtTheNextStart) {
    Enter();
    PickUntilTheThief();
    const int gold = Gold();
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(Draw()->HasCachedItems());
    EXPECT_FALSE(Draw()->failed);
}

TEST(LuckyDrawChances, AreScaledToAHundredAndNeverPickAZeroChance) {
    const auto gift = [](float chance) {
        return LuckyDrawGift{.chanceCoefficient = chance,
                             .consumableItem = Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 1)};
    };
    std::vector<LuckyDrawGift> candidates{gift(10), gift(10), gift(20), LuckyDrawGift{.chanceCoefficient = 20}};
    EXPECT_EQ(LuckyDrawFullScreenPanel::SelectLuckyDrawGift(candidates, 100), 2);
    EXPECT_FLOAT_EQ(candidates[0].chanceCoefficient, 20);
    EXPECT_FLOAT_EQ(candidates[2].chanceCoefficient, 40);
    const struct {
        float roll;
        int winner;
    } rolls[] = {{1, 0}, {20, 0}, {21, 1}, {41, 3}, {60, 3}, {61, 2}};
    for (const auto& [roll, winner] : rolls) {
        EXPECT_EQ(LuckyDrawFullScreenPanel::SelectLuckyDrawGift(candidates, roll), winner) << roll;
    }
    std::vector<LuckyDrawGift> safe{gift(50), gift(50), LuckyDrawGift{.chanceCoefficient = 0}};
    EXPECT_NE(LuckyDrawFullScreenPanel::SelectLuckyDrawGift(safe, 1), 2);
}

} // namespace
