/*
 * Drops the items that a player brings into a level or buys with a continue. The two opening
 * coroutines end at once when items are not allowed or there are none; otherwise they switch the
 * input off, wait until the spawner is ready and then drop their items. The offer coroutine is the
 * one that switches input on again and sets the game back to playing.
 */
#include "game/daily/win_streaks/win_streak_animator.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/booster_selection_controller.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level_ui/bars/main_bottom_bar.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/services/ads/pre_level_advice_panel.h"
#include "game/shop/offers/end_game_offers.h"

namespace {

/// Boosters come in the size that so many bubbles would make.
constexpr int PRE_LEVEL_BOOSTER_SIZE = 4;
constexpr int OFFER_BOOSTER_SIZE = 6;
constexpr int PAUSE_BEFORE_BOOSTERS_MS = 1000;

bool AreOpeningItemsAllowed() {
    return GameManager::Instance()->gameMode == GameMode::Classic &&
           UserDataController::Instance()->lastSubmittedLevel >= Constants::STARTER_LEVELS;
}

} // namespace

// Both input switches go off before the wait, so the player cannot act while the field fills.
// Neither is restored here, not even after the wait.
Task LevelManager::HoldInputUntilFieldIsFull(CancellationToken cancellation) {
    InputManager::Instance()->SetActive(false);
    CommonSignals::SetInputState(false);
    co_await WaitUntil([this] { return unitsSpawner->IsReadyToSpawnInventoryItems(); }, cancellation);
}

Task LevelManager::SpawnWinStreakItems() {
    if (!AreOpeningItemsAllowed()) {
        co_return;
    }
    // With no gifts the coroutine ends before it touches the input.
    const std::vector<InventoryItemType> gifts = WinStreakSystem::Instance()->GetWinStreakGifts();
    if (gifts.empty()) {
        co_return;
    }
    const CancellationToken cancellation = GameManager::Instance()->InGameToken();
    co_await HoldInputUntilFieldIsFull(cancellation);
    // The animation is only started here; the wait below polls its flag to learn when it has
    // finished.
    winStreakAnimator->PlayAnimation(gifts);
    co_await WaitUntil([this] { return winStreakAnimator->animationStepsCompleted; }, cancellation);
}

Task LevelManager::SpawnPreLevelBoosters() {
    if (!AreOpeningItemsAllowed()) {
        co_return;
    }
    const std::vector<InventoryItemType> gifts = InventorySystem::Instance()->preLevelGifts;
    // This is a reference, so the gifts are added to the cached selection itself.
    std::vector<InventoryItemType>& chosen =
        InventorySystem::Instance()->boosterSelectionController->GetCachedBoosters();
    chosen.insert(chosen.end(), gifts.begin(), gifts.end());
    // A copy, because the coroutine suspends below while the cached list belongs to another object
    // and may change.
    const std::vector<InventoryItemType> boosters = chosen;
    if (boosters.empty()) {
        co_return;
    }
    if (gameUIController->preLevelAdvicePanel) {
        gameUIController->preLevelAdvicePanel->TryToLogUsage();
    }
    const CancellationToken cancellation = GameManager::Instance()->InGameToken();
    co_await HoldInputUntilFieldIsFull(cancellation);
    // A streak's animation has just played, and has been pause enough.
    if (WinStreakSystem::Instance()->StreakCount() == 0) {
        co_await Delay(PAUSE_BEFORE_BOOSTERS_MS, cancellation);
    }
    // The gifts are already among the boosters; the third argument marks a subset and does not add
    // more.
    co_await unitsSpawner->SpawnInventoryItems(boosters, PRE_LEVEL_BOOSTER_SIZE, gifts);
}

Task LevelManager::SpawnEndGameOfferItems(EndGameOffer endGameOffer, int inputDelay) {
    // Without bonus items the input signal is left alone, but the delay and the return to play
    // below still happen.
    if (!endGameOffer.bonusInventoryItems.empty()) {
        CommonSignals::SetInputState(false);
        std::vector<InventoryItemType> items;
        for (const auto& bonus : endGameOffer.bonusInventoryItems) {
            // An amount of 3 adds three entries. A negative amount is raised to 0, because insert
            // would turn it into a huge unsigned count.
            items.insert(items.end(), std::max(bonus->Amount(), 0), Extensions::ToInventoryItemType(bonus->giftType));
        }
        co_await unitsSpawner->SpawnInventoryItems(items, OFFER_BOOSTER_SIZE);
        CommonSignals::SetInputState(true);
    }
    co_await DelaySeconds(inputDelay, GameManager::Instance()->InGameToken());
    GameManager::Instance()->SetGameStatus(GameStatus::Playing);
    InputManager::Instance()->SetActive(true);
    gameUIController->mainBottomBar->TryToRemindPowerUp();
}
