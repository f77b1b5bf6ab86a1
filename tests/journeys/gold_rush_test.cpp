#include "game/economy/gold/currency_system.h"
#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/level/loop/input_manager.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "support/journey.h"

using namespace InGameEvents;
namespace Track = IStageBasedAdditions;

namespace {

constexpr Vec2 ANYWHERE{20, 1000};
/// The first four stages, reached after eight won levels.
constexpr int LOCKED_GOLD = 100 + 200 + 300 + 500;
constexpr int LEVELS_TO_LOCKED_GOLD = 8;

class GoldRushJourney : public Journey {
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
        Launch({.level = 13});
        PutEventOn(InGameEventType::GoldRush);
        DismissPopUps();
        ASSERT_EQ(Rush()->eventState, InGameEventState::Active);
    }

    /// One level through touches, the rest as the developer panel adds them, saved as a win would save them.
    void ReachTheLockedGold() {
        WinAndReturnToMenu();
        ASSERT_EQ(Track::CurrentScore(*Rush()), 1);
        Rush()->testValue = LEVELS_TO_LOCKED_GOLD - 1;
        Rush()->AddTestScore();
        InGameEventSystem::Instance()->SaveEventDatas();
        Step();
    }

    void LoseAndBuyOnTheCard() {
        EnterLevel();
        LoseLevel();
        WaitFor("GoldRushEndGamePanel/Buy");
        WaitUntilGone("GoldRushEndGamePanel/Buy/Loading");
        EXPECT_EQ(TextOf("GoldRushEndGamePanel/Items/Gold/Amount"), "1100+");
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

} // namespace
