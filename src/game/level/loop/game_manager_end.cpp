/*
 * Decides when a level is won or lost, settles what follows, and handles continuing, retrying,
 * leaving and skipping animations. CheckGameState is the gate: a completed level goes to Succeed,
 * while running out of moves first passes through WaitForFinish and reaches Fail on a later check.
 * Both outcomes end in FinishGame, which opens the game-over panel, at once after a fail and after
 * a delay on a win. A fail does not yet cost a life: CheckFailOperations takes it, whereas
 * ContinueGameWithExtraMoves gives the same attempt more moves. failCount and
 * purchasedExtraMoveAmount add up across such continues.
 */
#include "game/level/loop/game_manager.h"

#include "engine/animation/tween.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/frame_loop.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_items.h"
#include "game/economy/lives/life_system.h"
#include "game/event_face/events.h"
#include "game/event_face/level_steps.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/audio/sound_effect_type.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_data.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level/content/zones/game_zone.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/feedback/in_game_character_controller.h"
#include "game/level/loop/gameplay_coroutines.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/blocks/collision_unit.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/level_ui/bars/main_top_bar.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/level_ui/panels/success_panel.h"
#include "game/level_ui/starter_levels.h"
#include "game/services/ads/pre_level_advice_panel.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/offers/end_game_offers.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/remote/remote_data_controller.h"

using namespace InGameEvents;
namespace GameplayHistory = Gameplay::GameplayHistory;

namespace {

constexpr float CLASSIC_FINISH_DELAY = 0.5f;
constexpr float WATERY_FINISH_DELAY = 1.5f;
/// What the history counts for each continue.
constexpr int MOVES_PER_FAILURE = 5;
// Inclusive: level indices 0 and 1 play their opening to the end, and index 2 is the first that
// can skip it.
constexpr int MIN_LEVEL_INDEX_TO_SKIP_OPENING = 2;

// A negative amount takes items away, as CheckFailOperations does with one life. The source tells
// the economy why the balance changed.
void Grant(Gifts::ConsumableItemType type, int amount, CurrencyChangeSource source) {
    GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(type, amount), source);
}

void ReportWinStreak() {
    EventLogger::SetCustomDimension03(WinStreakSystem::Instance()->StreakCount());
}

/// The tweens that belong to the scenery and the camera, and outlast a skip.
std::vector<std::string> SceneryTweenIds() {
    return {"Cloud", "0", "1", "2", "3", "4", "5"};
}

} // namespace

// An early return neither raises OnGameStatusChecked nor schedules another check. One object left
// in waitingObjectsToFinishGame is enough to hold back both the win and the fail.
void GameManager::CheckGameState() {
    const bool isInLevel = !IsGameStatusMatch(GameStatus::Menu) && LevelManager::Instance()->levelGenerator;
    if (!isInLevel || IsGameFinished() || !isGameStateCheckActive || !waitingObjectsToFinishGame.empty()) {
        return;
    }
    // The goal is tested before the moves, so reaching it with the very last move is a win, even
    // during the wait that WaitForFinish began.
    if (LevelManager::Instance()->GetCurrentLevel()->IsCompleted()) {
        Succeed();
    } else if (InputManager::Instance()->GetMovesLeft() < 1 && Time::UnscaledElapsed() >= minFinishTime) {
        CheckOutOfMoves();
    }
    LevelSignals::OnGameStatusChecked();
}

void GameManager::Succeed() {
    LevelManager::Instance()->RemoveAllGoalListeners();
    LevelManager::Instance()->EnableGroundCollision(false);
    // The status changes before anything is paid out, so that a further CheckGameState stops at
    // IsGameFinished instead of rewarding the same win twice.
    SetGameStatus(GameStatus::Success);
    guideManager->CompleteGuide();
    highlightSystem->HideHighlightUnits();
    PowerUpController::Instance()->ResetSystem();
    if (gameMode == GameMode::Watery) {
        RewardWateryWin();
    } else {
        RewardClassicWin();
    }
    LifeSystem::Instance()->SetInGameState(false);
}

void GameManager::RewardWateryWin() {
    // A mode without registered levels gives null. The win then has no callback, but FinishGame
    // still follows after 1.5 seconds.
    if (const auto* levels = LevelSteps::LevelsOfMode(GameMode::Watery)) {
        levels->onWon(GetUsedMoveCount());
    }
    CallLater(WATERY_FINISH_DELAY, &GameManager::FinishGame);
}

void GameManager::RewardClassicWin() {
    const auto& levels = LevelManager::Instance();
    const auto& player = UserDataController::Instance();
    const int totalMoves = InputManager::Instance()->totalMoveCount;
    const int movesLeft = InputManager::Instance()->GetMovesLeft();

    // The second argument is the effort of the whole attempt. With 20 moves in total, 3 left and
    // one fail before the win, it is 20 - 3 + 5 * 1 = 22.
    GameplayHistory::Win(totalMoves, totalMoves - movesLeft + MOVES_PER_FAILURE * failCount, purchasedExtraMoveAmount);
    EventLogger::LogLevelCompleted(totalMoves, GetUsedMoveCount());

    // The sum is cached before it is granted, so the amount paid here and the amount that
    // SkipWinSequence displays come from the same value.
    levels->SetCachedLevelReward(levels->GetLevelGoldReward(player->levelIndex) +
                                 UnitsController::Instance()->BoosterPopGoldReward());
    Grant(Gifts::ConsumableItemType::Gold, levels->CachedLevelReward(), CurrencyChangeSource::LevelComplete);

    player->IncreaseLastSubmittedLevel();
    // Read after the increase: the event carries the number that follows the level just submitted.
    EventLogger::LogReachLevel(player->lastSubmittedLevel + 1);
    UserRankingSystem::Instance()->IncreaseRankingScore(movesLeft);
    // The panel waits for half a second, so the streak, score and event bookkeeping below is done
    // before FinishGame runs.
    CallLater(CLASSIC_FINISH_DELAY, &GameManager::FinishGame);

    WinStreakSystem::Instance()->IncreaseWinStreakCount();
    // Must follow the increase, or the analytics dimension would keep the streak from before this
    // win. LogLevelCompleted above is sent before the dimension changes.
    ReportWinStreak();
    EventLogger::LogELOScore(GameplayHistory::GetTotalScore());

    // What the win earns the events and the quests is stored in the commit that holds the win and its gold, not with
    // the win sequence: a game killed in between would keep the win, and never pay what the menu makes of it.
    LevelSignals::OnLevelFinished(true);
    Events::CollectCachedItems();
}

// Takes two passes. The first, while Playing, starts the wait; the second, if the moves are still
// used up, fails the level. The comparisons are exact, so a status that holds another flag beside
// Playing matches neither branch and only has its input switched off.
void GameManager::CheckOutOfMoves() {
    CommonSignals::SetInputState(false);
    if (gameStatus == GameStatus::WaitingForFinish) {
        Fail();
    } else if (gameStatus == GameStatus::Playing) {
        WaitForFinish();
    }
}

void GameManager::WaitForFinish() {
    SetGameStatus(GameStatus::WaitingForFinish);
    // A collision unit still on the field could complete the goal without a further move, so its
    // presence selects the separate buffer time instead of three check delays.
    const bool mayStillReachGoal = std::ranges::any_of(UnitsController::Instance()->allActiveUnits,
                                                       [](const Ref<Unit>& unit) { return unit.Is<CollisionUnit>(); });
    const float wait = mayStillReachGoal ? waitingObjectBufferTimeForLevelFinish : 3 * gameStateCheckDelay;
    minFinishTime = Time::UnscaledElapsed() + wait;
    // The check comes one delay after minFinishTime, so the time condition in CheckGameState is
    // met by then. With a check delay of 0.2 and no collision units, the earliest fail is at 0.6
    // seconds and the check runs at 0.8.
    CallLater(wait + gameStateCheckDelay, &GameManager::CheckGameState);
}

// No life is taken and no loss is recorded here, since the player may still continue from the
// panel. The count goes up first, so the first continue is logged with 1.
void GameManager::Fail() {
    ++failCount;
    LevelManager::Instance()->EnableGroundCollision(false);
    SetGameStatus(GameStatus::Fail);
    FinishGame();
    highlightSystem->HideHighlightUnits();
    PowerUpController::Instance()->ResetSystem();
    gameUIController->mainTopBar->FadeBar(true);
}

// Runs on unscaled time, the same clock as minFinishTime. On scaled time, a slowed or paused game
// would push the checks and the finish back.
void GameManager::CallLater(float seconds, void (GameManager::*step)()) {
    Tween::DelayedCall(this, seconds, [this, step] { (this->*step)(); }).Unscaled();
}

// Shared by both outcomes, so the status must already be Success or Fail when this runs. Only a
// win gets the applause, the store highlight and the cleared advice button.
void GameManager::FinishGame() {
    const bool isWon = IsGameStatusMatch(GameStatus::Success);
    if (isWon) {
        InGameCharacterController::Instance()->Clapping();
        StoreController::Instance()->TryToHighlightInAppProducts();
        gameUIController->preLevelAdvicePanel->useButtonClicked = false;
    }
    PowerUpController::Instance()->ResetPowerUpsPingedInfo();
    gameUIController->SetActiveMovesNotification(false);
    gameUIController->SetActiveGameOverPanel();
}

// Makes the loss final, for a player who ran out of moves as well as for one who leaves early. The
// life is taken in every mode, but only Classic goes on to the streak, history and ranking.
void GameManager::CheckFailOperations() {
    // The flag is set by the first call, so leaving by several routes costs one life. Reset clears
    // it for the next level.
    if (std::exchange(failOperationsChecked, true)) {
        return;
    }
    InputManager::Instance()->SetActive(false);
    SetGameStatus(GameStatus::Leaving);
    gameUIController->mainTopBar->FadeBar(false);
    InGameCharacterController::Instance()->Exit();
    SoundAndMusic::Instance()->PauseMusic();
    PlaySound(SoundEffectType::RetryPanel);
    Events::ResetCachedItems();

    // Moves still in hand mean that the player gave up; none left means that the level was lost.
    // RecordClassicLoss uses the same test to choose its event.
    const bool hasMovesLeft = InputManager::Instance()->GetMovesLeft() > 0;
    Grant(Gifts::ConsumableItemType::Life, -1,
          hasMovesLeft ? CurrencyChangeSource::LevelQuit : CurrencyChangeSource::LevelFail);
    LifeSystem::Instance()->SetInGameState(false);
    if (gameMode == GameMode::Classic) {
        RecordClassicLoss();
    }
}

void GameManager::RecordClassicLoss() {
    WinStreakSystem::Instance()->ResetWinStreak();
    LevelSignals::OnLevelFinished(false);
    if (InputManager::Instance()->GetMovesLeft() > 0) {
        EventLogger::LogLevelQuit();
    } else {
        EventLogger::LogLevelFailed(InputManager::Instance()->totalMoveCount, GetUsedMoveCount());
    }
    GameplayHistory::Lose();
    UserRankingSystem::Instance()->DecreaseRankingScore();
    // Comes after the reset of the streak, and after the quit or fail event, which is therefore
    // logged before the dimension changes.
    ReportWinStreak();
}

// Resumes the same attempt, so the counters of the level are kept. The offer may be null, which
// drops the items of a default EndGameOffer.
void GameManager::ContinueGameWithExtraMoves(int extraMove, std::shared_ptr<EndGameOffer> endGameOffer,
                                             int inputDelay) {
    CommandManager::Stop();
    gameUIController->mainTopBar->FadeBar(false);
    SoundAndMusic::Instance()->PlayMusic(SoundEffectType::LevelBackgroundMusic);

    // The new count has to be stored before UpdateMoves refreshes the display.
    InputManager::Instance()->SetMovesLeft(extraMove);
    gameUIController->UpdateMoves(false);
    gameUIController->isGameOverPanelDisplayed = false;
    LevelManager::Instance()->EnableGroundCollision(true);
    // Handed to GameplayCoroutines so that StopAll can end the drop. The routine takes the offer
    // by value and so owns a copy in its frame, independent of the caller's pointer and of the
    // ResetWaitingOffer below.
    GameplayCoroutines::Instance()->StartCoroutine(
        DropEndGameOfferItems(endGameOffer ? *endGameOffer : EndGameOffer(), inputDelay));

    EndGameOffers::Instance()->ResetWaitingOffer();
    if (gameMode == GameMode::Classic) {
        EventLogger::LogContinueWithExtraMoves(failCount);
    }
    // A running sum for the history: two continues of 5 moves each report 10 when the level is
    // won.
    purchasedExtraMoveAmount += extraMove;
}

Routine GameManager::DropEndGameOfferItems(EndGameOffer endGameOffer, int inputDelay) {
    co_await LevelManager::Instance()->SpawnEndGameOfferItems(std::move(endGameOffer), inputDelay);
}

// With a life available the active scene is loaded again. Otherwise no scene changes, and the
// level details and extra life panels are pushed instead.
void GameManager::Retry() {
    if (LifeSystem::Instance()->ReadyToPlay()) {
        LoadingManager::Instance()->LoadScene(SceneLoader::ActiveName());
        return;
    }
    using Commands::PanelCommand;
    CommandManager::PushCommandInMainFlow(PanelCommand::Create(gameUIController->levelDetailsPanel), false, true);
    CommandManager::PushCommandInMainFlow(PanelCommand::Create(gameUIController->ExtraLifePanel().As<Panel>()), true,
                                          true);
}

// Without force the loading manager chooses the next scene, which need not be the menu.
void GameManager::GoToMainMenu(bool force) {
    const auto& loading = LoadingManager::Instance();
    loading->LoadScene(force ? LoadingManager::MENU_SCENE : loading->GetNextSceneName());
}

// The two limits differ. The opening can be skipped from its minimum index on, while the win
// sequence needs an index above the remote value: with a value of 10, level index 10 still plays
// it and 11 may skip.
void GameManager::SkipGameAnimation() {
    const int levelIndex = UserDataController::Instance()->levelIndex;
    if (IsGameStatusMatch(GameStatus::StartAnimationPlaying) && levelIndex >= MIN_LEVEL_INDEX_TO_SKIP_OPENING) {
        SkipOpening();
    } else if (IsFinishAnimationPlaying() &&
               levelIndex > RemoteDataController::Instance()->minLevelToSkipWinAnimations) {
        SkipWinSequence();
    }
}

void GameManager::SkipOpening() {
    // Removed first, so that a second request no longer finds an opening to skip.
    RemoveFromGameStatus(GameStatus::StartAnimationPlaying);
    // Only the opening's own motion ends, and the snap ends it: the camera's travel, the water's rise and the scenery.
    // What the pieces began meanwhile (a key on its way to its padlock, the padlock opening, a throw, a fuse) goes on,
    // as the level waits for it to end.
    InputManager::Instance()->inputTimer = 0;
    cameraController->SnapCameraPosition(LevelManager::Instance()->levelGenerator->gameZones.at(0)->node->Position());
}

void GameManager::SkipWinSequence() {
    RemoveWinAnimationStatesOnSuccess();
    // The tasks first, or killing the tweens that they await would let them go on.
    inGameTasksCancellationTokenSource.Cancel();
    gameUIController->LevelWinAnimationCancellationToken().Cancel();
    Tween::KillAllExcept(SceneryTweenIds());
    gameUIController->SetActiveWinAnimation(false);
    CommandManager::Stop();
    highlightSystem->HideHighlightUnits();
    ObjectPoolController::Instance()->ResetAllActiveObjects({ObjectType::PaintSpinner, ObjectType::JigsawPuzzlePiece,
                                                             ObjectType::Duck, ObjectType::Cannon, ObjectType::Crusher,
                                                             ObjectType::Ivy});
    // Has to follow the pool reset, so that pieces switched off by it leave the list too and later
    // passes over the active units do not meet them.
    std::erase_if(UnitsController::Instance()->allActiveUnits,
                  [](const Ref<Unit>& unit) { return !unit->IsActiveAndEnabled(); });
    SoundAndMusic::Instance()->PauseAllLoopSoundEffects();
    UnitsController::Instance()->KillBeforeAsyncPopTweens();

    gameUIController->UpdateMoves(0);
    // Only shows the amount. The gold of a classic win was already granted in RewardClassicWin, so
    // skipping does not change the balance.
    gameUIController->DisplayLevelGoldReward(LevelManager::Instance()->CachedLevelReward(), false);
    // In the starter levels the success panel is left out, and the next scene loads directly.
    if (!IsPastStarterLevels()) {
        GoToMainMenu(false);
    } else {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(gameUIController->successPanel), true,
                                              false);
    }
}
