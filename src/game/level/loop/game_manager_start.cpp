/*
 * Prepares a level and queues its opening up to the moment when the player may act. Initialize
 * guards RunStartSteps, which clears the state of the last attempt, shares the camera, generates
 * the level and pushes commands to the main flow. Those commands are pushed in the order
 * OpenLevel, due openings, win streak items, pre-level boosters and finally BeginPlay. Input is
 * switched off early in the setup and opened again by BeginPlay, so a new step that must precede
 * play belongs before that last command.
 */
#include "game/level/loop/game_manager.h"

#include "engine/render/camera.h"
#include "engine/services/crash_reports.h"
#include "engine/ui/canvas.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/lives/life_system.h"
#include "game/event_face/events.h"
#include "game/event_face/level_steps.h"
#include "game/event_face/season.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/audio/sound_effect_type.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/swipe_tracker.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/feedback/in_game_character_controller.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/level/pieces/water/water_system.h"
#include "game/level_ui/bars/gameplay_pin.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/startup/loading/loading_manager.h"
#include "game/tutorials/power_ups/power_up_tutorial_system.h"
#include "game/tutorials/starter/tutorial_manager.h"
#include "game/ui/catalogs/game_ui_template_catalog.h"

using namespace InGameEvents;

namespace {

/// The step of the first-run funnel that comes just before the first level.
constexpr int START_FLOW_STEP_BEFORE_FIRST_LEVEL = 2;

// The plain way into the main flow, with both options off. OpenLevel is pushed directly because it
// needs both of them on.
void Enqueue(Commands::CommandTask task, std::string name) {
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(std::move(task), std::move(name)), false,
                                          false);
}

} // namespace

// An exception ends the setup at the step that threw, and the later steps do not run. As BeginPlay
// is queued last, such a level does not get its input from there. Exceptions not derived from
// std::exception pass through to the caller.
void GameManager::Initialize(Ref<LevelGenerator> levelGenerator) {
    // Filled in by RunStartSteps and read in the handler. It views string literals, which live as
    // long as the program, so it is still valid after the stack has unwound.
    std::string_view step;
    try {
        RunStartSteps(levelGenerator, step);
    } catch (const std::exception& error) {
        Service<CrashReports>().LogException(fmt::format("Level {} Unit Spawner Error Issue Detail {} Exception: {}",
                                                         UserDataController::Instance()->levelIndex, step,
                                                         error.what()));
        Log::Exception(std::current_exception(), step);
    }
}

// Each label is set before its step, so after a throw it names the step that was running. The
// labels are report text and need not match the function names: "GetZorphDuel()" covers
// QueueOpeningGifts. A new step needs its own label, or its errors are reported under the one
// before.
void GameManager::RunStartSteps(const Ref<LevelGenerator>& levelGenerator, std::string_view& step) {
    step = "Reset(levelGenerator)";
    // Must come first: the later steps set the status, generate pieces and queue gifts on top of
    // the cleared state.
    Reset(*levelGenerator);
    step = "SoundAndMusic.instance.PauseMusic()";
    SoundAndMusic::Instance()->PauseMusic();
    step = "InputManager.instance.SetActive(false)";
    InputManager::Instance()->SetActive(false);
    step = "Signal.SetInputState?.Invoke(false)";
    CommonSignals::SetInputState(false);
    step = "SetGameStatus(GameStatus.StartAnimationPlaying);";
    SetGameStatus(GameStatus::StartAnimationPlaying);
    step = "CheckDailyLifeGift();";
    CheckDailyLifeGift();
    step = "LifeSystem.instance.SetInGameState(true);";
    LifeSystem::Instance()->SetInGameState(true);
    step = "Setting Camera";
    ShareCamera();
    step = "InitializePowerUps()";
    InitializePowerUps();
    step = "LevelManager.instance.GenerateLevel(levelGenerator)";
    LevelManager::Instance()->GenerateLevel(levelGenerator);
    step = "InGameCharacterController.instance.Entry()";
    InGameCharacterController::Instance()->Entry();
    // Pushed before the gifts, so the camera travel and the start of the spawner come ahead of
    // what drops onto the field. The command runs later and therefore holds a Ref instead of a
    // bare pointer.
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([self = Ref(this)] { return self->OpenLevel(); }, "OpenLevel"), true, true);
    step = "CheckGuidesAndTutorials()";
    CheckGuidesAndTutorials();
    step = "WinStreakSystem.CheckFinishedStreaks()";
    WinStreakSystem::Instance()->CheckFinishedStreaks();
    step = "GetZorphDuel()";
    QueueOpeningGifts();
    step = "GameUIControllerOperations";
    ApplyUiTheme(*levelGenerator);
    step = "QuestSystem.ResetCachedQuestScores()";
    // The quest system may be missing or not yet initialized, and the level starts without it.
    if (const auto& quests = QuestSystem::Instance(); quests && quests->IsInitialized()) {
        quests->ResetCachedQuestScores();
    }
    step = "OnLevelStarted()";
    // Raised before BeginPlay is queued, so listeners cannot count on input being open yet.
    LevelSignals::OnLevelStarted();
    Enqueue([self = Ref(this)] { return self->BeginPlay(); }, "InputManager.SetActive(true)");
}

// Puts the per-level state back to its starting values. What is left out here carries over: a
// stale failOperationsChecked would make the next loss cost nothing, and a stale failCount would
// inflate the history of the next win.
void GameManager::Reset(const LevelGenerator& levelGenerator) {
    failOperationsChecked = false;
    gameUIController->isGameOverPanelDisplayed = false;
    failCount = 0;
    // Zero lies in the past for the elapsed time, so the first out-of-moves check is not held
    // back.
    minFinishTime = 0;
    purchasedExtraMoveAmount = 0;
    isExtraMovesWithRewardedUsed = false;
    isGameStateCheckActive = true;
    // A leftover entry would keep CheckGameState from ever reaching a result in the new level.
    waitingObjectsToFinishGame.clear();

    InputManager::Instance()->Reset();
    InGameEvents::Season::SetSceneryActive(false);
    // Both cases act, so water from an earlier level is turned off when this one has none. Only
    // the heights of the two positions matter.
    if (levelGenerator.isWaterModeActive) {
        WaterSystem::Instance()->Activate(levelGenerator.waterStartPosition.y, levelGenerator.waterEndPosition.y);
    } else {
        WaterSystem::Instance()->Deactivate();
    }
    Events::ResetSpawnConditions();
    UnitsController::Instance()->Reset();
    highlightSystem->ResetActiveMaskList();
    highlightSystem->HideHighlightUnits();
    Events::ResetCachedItems();
    guideManager->Reset();
    ResetGameCombo();
}

void GameManager::CheckDailyLifeGift() {
    // The index is tested first, so the life system is asked about the gift only at level index 0.
    if (UserDataController::Instance()->levelIndex == 0 && LifeSystem::Instance()->CheckDailyLifeGift()) {
        LifeSystem::Instance()->GetDailyLifeGift();
    }
}

// The win canvas, the main canvas, the flying currency and the purchase canvas all get the same
// camera. One that kept the camera of an earlier scene would be placed against the wrong view.
void GameManager::ShareCamera() {
    const Ref<Camera> camera = cameraController->GetMainCamera();
    gameUIController->winAnimationCanvas->SetCamera(camera);
    gameUIController->mainCanvasItself->SetCamera(camera);
    CurrencyObjectController::Instance()->SetCurrentCamera(camera);
    PurchaseCanvasController::Instance()->SetMainCamera(camera);
}

void GameManager::InitializePowerUps() {
    // Asking makes the system choose its tutorial, which the power-ups then show.
    PowerUpTutorials::PowerUpTutorialSystem::Instance()->IsAnyPowerUpTutorialReadyToActivation();
    PowerUpController::Instance()->Initialize();
}

// A power-up tutorial that is ready in Classic takes precedence: guides and starter tutorials are
// then not checked at all. That path also sets Playing right away, ahead of BeginPlay.
void GameManager::CheckGuidesAndTutorials() {
    const auto& powerUpTutorials = PowerUpTutorials::PowerUpTutorialSystem::Instance();
    if (gameMode == GameMode::Classic && powerUpTutorials->IsAnyPowerUpTutorialReadyToActivation()) {
        SetGameStatus(GameStatus::Playing);
        powerUpTutorials->ActivateCurrentPowerUpTutorial();
        return;
    }
    if (guideManager->IsAnyGuideActive()) {
        guideManager->CheckActiveGuides();
    }
    tutorialManager->CheckTutorial();
}

// Whether an opening is due is decided now, not when its command runs. The order of the registered
// openings is kept, and the streak items and boosters are queued behind them whether or not any
// opening was due.
void GameManager::QueueOpeningGifts() {
    for (const LevelSteps::LevelOpening& opening : LevelSteps::All<LevelSteps::LevelOpening>()) {
        if (opening.isDue()) {
            // The function is copied into the command, which runs after the loop and its reference
            // are gone.
            Enqueue([self = Ref(this), play = opening.play] { return self->PlayOpening(play); }, opening.name);
        }
    }
    Enqueue([] { return LevelManager::Instance()->SpawnWinStreakItems(); }, "SpawnWinStreakItems");
    Enqueue([] { return LevelManager::Instance()->SpawnPreLevelBoosters(); }, "SpawnPreLevelBoosters");
}

void GameManager::ApplyUiTheme(const LevelGenerator& levelGenerator) {
    // A long screen or the level's own flag makes room, but the footer also needs Classic. A short
    // device with showFooter set displays it in Classic, while a long device in another mode does
    // not.
    const bool hasRoomForFooter = Extensions::IsLongDevice() || levelGenerator.showFooter;
    gameUIController->SetActiveFooter(hasRoomForFooter && gameMode == GameMode::Classic);
    gameUIController->SetActiveBackgroundLayers(!UiTemplate().backgroundLayers.empty());
    gameUIController->SetActiveTemplateParticles(!UiTemplate().particles.empty());
    gameUIController->gameplayPin->Hide(false);
}

Task GameManager::OpenLevel() {
    // The next scene change may begin before this one has ended, and must not find this level still opening.
    const CancellationToken thisLevel = InGameToken();
    co_await cameraController->AnimateCamera();
    // The camera may arrive before the loading animation is over. Music, spawner and the
    // level-started event wait for both, and the wait ends with this level's token.
    co_await WaitWhile([] { return LoadingManager::Instance()->isLoadingAnimationActive; }, thisLevel);
    SoundAndMusic::Instance()->PlayMusic(SoundEffectType::LevelBackgroundMusic);
    LevelManager::Instance()->unitsSpawner->StartSpawner();
    LevelManager::Instance()->SetNextGameZone();
    LogScreen();
    swipeTracker->SetActive(UserDataController::Instance()->lastSubmittedLevel);
}

// The same flag brackets every queued opening, whatever its name. The function is a by-value
// parameter, so it stays in the coroutine's frame for as long as its task is awaited.
Task GameManager::PlayOpening(std::function<Task()> play) {
    SetGameStatus(GameStatus::ZorphDuelLabelAnimationPlaying);
    co_await play();
    RemoveFromGameStatus(GameStatus::ZorphDuelLabelAnimationPlaying);
}

// Does nothing that waits, but is a Task so that it can take its turn in the main flow. The status
// comes last: CheckOutOfMoves starts its wait only from Playing, so the input and the pin are
// ready by then.
Task GameManager::BeginPlay() {
    InputManager::Instance()->SetAllInputActive(true);
    gameUIController->gameplayPin->Initialize();
    SetGameStatus(GameStatus::Playing);
    co_return;
}

void GameManager::LogScreen() {
    if (gameMode == GameMode::Classic) {
        // Classic has its own event. Other modes report through their registered levels, and a
        // mode without any reports nothing.
        EventLogger::LogLevelStarted();
    } else if (const auto* levels = LevelSteps::LevelsOfMode(gameMode)) {
        levels->onOpened();
    }
    // Both conditions are needed: the index alone would log the funnel step again each time the
    // first level is reopened at another stage.
    if (UserDataController::Instance()->levelIndex == 0 &&
        QZPlayerPrefs::GetInt(PlayerprefKeys::startFlowStep) == START_FLOW_STEP_BEFORE_FIRST_LEVEL) {
        EventLogger::LogFirstLevelOpened();
    }
}
