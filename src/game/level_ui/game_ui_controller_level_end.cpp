/*
 * Runs the end of a level: SetActiveGameOverPanel branches to a win sequence or to a queue of
 * panels. The win sequence is a coroutine that waits for the banner, the clearing of the board,
 * the gold and the registered win steps, all under one cancellation token, and then shows the
 * success panel or leaves for the main menu. The panels go through CommandManager, queued in the
 * order in which they should come up and started by a single Next. The current win step is stored
 * along the way, so that the log can tell how far the sequence got.
 */
#include "game/level_ui/game_ui_controller.h"

#include "engine/core/frame_loop.h"
#include "engine/text/text.h"
#include "game/economy/lives/extra_life_panel.h"
#include "game/economy/lives/life_system.h"
#include "game/event_face/level_steps.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level_ui/bars/main_top_bar.h"
#include "game/level_ui/bars/out_of_moves_bar.h"
#include "game/level_ui/continue/continue_panel.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/level_ui/panels/settings_panel.h"
#include "game/level_ui/panels/success_panel.h"
#include "game/level_ui/starter_levels.h"
#include "game/minigames/match3/units_controller.h"
#include "game/services/ads/pre_level_advice_panel.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/effects/win_animation.h"

using Commands::PanelCommand;
using namespace InGameEvents;

namespace {

constexpr int BANNER_MILLISECONDS = 2600;
constexpr float COUNT_DOWN_SECONDS = 1;
constexpr int LEAVE_DELAY_MILLISECONDS = 500;

// The last argument is the one ShowErrorPanel calls prepend; false puts the panel behind those
// already queued.
void Append(const Ref<Panel>& panel) {
    CommandManager::PushCommandInMainFlow(PanelCommand::Create(panel), false, false);
}

// Looks the controller up again at each check instead of holding it. The flag has to be lowered
// before the work starts, or a value left from earlier ends the wait at once.
Wait UntilRaised(bool UnitsController::* flag, CancellationToken cancellation) {
    return WaitUntil([flag] { return *UnitsController::Instance().*flag; }, std::move(cancellation));
}

} // namespace

void GameUIController::SetActiveGameOverPanel() {
    // Raises the flag and tests its old value in one step, so a second call while it is still up
    // starts neither a second animation nor a second queue.
    if (std::exchange(isGameOverPanelDisplayed, true)) {
        return;
    }
    if (GameManager::Instance()->IsGameStatusMatch(GameStatus::Success)) {
        // The task is not awaited here, so LevelWinAnimations has to deal with its own
        // cancellation.
        LevelWinAnimations(LevelWinAnimationCancellationToken().Token());
        return;
    }
    CheckPanels();
    SoundAndMusic::Instance()->PauseMusic();
    PlaySound(SoundEffectType::ExtraMovePanel);
}

void GameUIController::ShowSettingsPanel() {
    // With the level won, the panels behind the settings would be those of a loss.
    if (GameManager::Instance()->IsGameStatusMatch(GameStatus::Success)) {
        return;
    }
    // Works as a toggle: a call while the settings are showing stops the commands, any other call
    // queues the panels.
    settingsPanel->IsActiveInHierarchy() ? CommandManager::Stop() : CheckPanels();
}

// Serves both a loss and the settings. After a loss without lives the main flow holds the continue
// panel, the registered panels, the advice, the level details and the extra life panel; for the
// settings, the settings panel comes first and the advice is left out.
void GameUIController::CheckPanels() {
    const bool isLost = GameManager::Instance()->IsGameFinished();
    if (isLost) {
        CommandManager::Stop();
        CommandManager::PushCommandInSubFlow(PanelCommand::Create(outOfMovesBar), false, false);
    } else {
        Append(settingsPanel);
    }
    Append(continuePanel);
    for (const LevelSteps::PanelAfterLevel& after : LevelSteps::All<LevelSteps::PanelAfterLevel>()) {
        // The command holds a reference to the registered entry, not a copy, so the entry must
        // outlive the queue.
        CommandManager::PushCommandInMainFlow(
            Commands::BaseCommand::Create([&after] { return ShowPanelAfterLevel(after); }, after.name), false, false);
    }
    if (isLost) {
        Append(preLevelAdvicePanel);
    }
    Append(levelDetailsPanel);
    if (!LifeSystem::Instance()->ReadyToPlay()) {
        Append(ExtraLifePanel());
    }
    CommonSignals::SetInputState(true);
    // Starts the queue only after it is complete, so the order above is settled before the first
    // panel opens.
    CommandManager::Next();
}

// Asks for the panel when the command's turn comes, not when the queue is built, so the answer
// fits the state at that moment. A panel is put ahead of those still waiting; null adds nothing
// and the queue moves on.
Task GameUIController::ShowPanelAfterLevel(const LevelSteps::PanelAfterLevel& after) {
    if (const Ref<Panel> panel = after.panel(false)) {
        CommandManager::PushCommandInMainFlow(PanelCommand::Create(panel), true, true);
    }
    co_return;
}

// Starting pauses the music, but stopping does not resume it here.
void GameUIController::SetActiveWinAnimation(bool isActive, const std::optional<std::string>& customText) {
    if (isActive) {
        SoundAndMusic::Instance()->PauseMusic();
        winAnimation->Play(customText);
    } else {
        winAnimation->Stop();
    }
}

// A source that was cancelled once stays so until renewed. Renewing it here gives the next win a
// live token, while callers during a running animation get the source that animation listens to.
CancellationSource& GameUIController::LevelWinAnimationCancellationToken() {
    if (levelWinAnimationCancellationToken.IsCancelled()) {
        levelWinAnimationCancellationToken.Renew();
    }
    return levelWinAnimationCancellationToken;
}

// Ends in one of three ways: a cancelled sequence only logs, a level past the starter ones queues
// the success panel, and a starter level goes straight back to the menu.
Task GameUIController::LevelWinAnimations(CancellationToken cancellation) {
    currentWinAnimationStep = WinAnimationStep::Started;
    winAnimationStartTime = Time::Elapsed();
    EventLogger::LogLevelWinAnimationStarted();
    // Cancelling 1.5 seconds into the banner, for example, logs ZubAnimation with about 1.5
    // seconds, since the step is set before its wait begins.
    if (co_await WasCancelled(PlayWinSteps(cancellation))) {
        LogWinAnimationStep();
    } else if (IsPastStarterLevels()) {
        CommandManager::PushCommandInMainFlow(PanelCommand::Create(successPanel), true, false);
        LogLevelAnimationFinished();
    } else {
        co_await LeaveStarterLevel();
    }
}

Task GameUIController::PlayWinSteps(CancellationToken cancellation) {
    CommandManager::Stop();
    const Ref<UnitsController> units = UnitsController::Instance();
    // ClearBoard waits for these three flags; one still up from earlier would let its phase pass
    // before the work was done.
    units->allComboBoostersCreated = false;
    units->allActiveBoostersPopped = false;
    units->allActiveUnitsPopped = false;
    cachedBoosterPopGoldRewardCount = 0;
    SetActiveWinAnimation(true);
    GameManager::Instance()->SetGameStatus(GameStatus::WinAnimationPlaying);
    currentWinAnimationStep = WinAnimationStep::ZubAnimation;
    co_await Delay(BANNER_MILLISECONDS, cancellation);

    SetActiveInputDisabler(false);
    mainTopBar->PlayWarningAnimation(false);
    // Read before CountMovesDown, which sets the stored number to zero. With 7 moves left, the
    // label runs from 7 to 0 while ClearBoard still receives 7.
    const int movesLeft = InputManager::Instance()->GetMovesLeft();
    CountMovesDown(movesLeft, cancellation);
    DisplayLevelGoldReward(BaseGoldReward(), true);
    co_await ClearBoard(movesLeft, cancellation);

    currentWinAnimationStep = WinAnimationStep::TurningGold;
    // Gold may still be turning after the last unit has popped, so the registered steps wait until
    // none is left.
    co_await WaitUntil([units] { return units->turningGoldCount < 1; }, cancellation);
    for (const LevelSteps::WinStep& step : LevelSteps::All<LevelSteps::WinStep>()) {
        co_await step.play(cancellation);
    }
}

// Returns without waiting for the tween, so the label counts down while the board is being
// cleared.
void GameUIController::CountMovesDown(int movesLeft, CancellationToken cancellation) {
    Tween::IntValue(this, movesLeft, 0, COUNT_DOWN_SECONDS, [this](int shown) {
        UpdateMoves(shown);
    }).Await(cancellation);
    // The real number drops to zero at once; only the label takes the full second.
    InputManager::Instance()->SetMovesLeft(0);
}

// Clears the board in three phases, combos, boosters and remaining units, each begun only after
// the flag of the one before is up. The level's own units come first; the match-3 board is used
// only when there are none.
Task GameUIController::ClearBoard(int movesLeft, CancellationToken cancellation) {
    const Ref<UnitsController> units = UnitsController::Instance();
    const auto match3 = MiniGames::Match3::UnitsController::Instance();
    const Vec2 movesPosition = mainTopBar->moveText->node->Position();
    if (!units->allActiveUnits.empty()) {
        units->CreateBoosterCombos(movesPosition, movesLeft);
        currentWinAnimationStep = WinAnimationStep::CreateBoosterCombos;
        co_await UntilRaised(&UnitsController::allComboBoostersCreated, cancellation);
        units->PopAllActiveBoostersAsync();
        currentWinAnimationStep = WinAnimationStep::PopAllActiveBoosters;
        co_await UntilRaised(&UnitsController::allActiveBoostersPopped, cancellation);
        units->PopAllActiveUnitsAsync();
        currentWinAnimationStep = WinAnimationStep::PopAllActiveUnits;
    } else if (match3 && !match3->allActiveUnits.empty()) {
        // The mini-game reports through the flags of the level's controller.
        match3->CreateBoosterCombos(movesPosition);
        co_await UntilRaised(&UnitsController::allComboBoostersCreated, cancellation);
        match3->PopAllActiveBoostersAsync();
        co_await UntilRaised(&UnitsController::allActiveBoostersPopped, cancellation);
        match3->PopAllActiveUnitsAsync();
    } else {
        // With no units on either board nothing would raise this flag, and the wait below would
        // not end.
        units->allActiveUnitsPopped = true;
    }
    co_await UntilRaised(&UnitsController::allActiveUnitsPopped, cancellation);
}

Task GameUIController::LeaveStarterLevel() {
    currentWinAnimationStep = WinAnimationStep::HalfSecondsDelay;
    // Bound to the controller's lifetime rather than the win token, so cancelling the win
    // animation no longer holds up the return to the menu.
    co_await Delay(LEAVE_DELAY_MILLISECONDS, Lifetime());
    GameManager::Instance()->RemoveWinAnimationStatesOnSuccess();
    LogLevelAnimationFinished();
    GameManager::Instance()->GoToMainMenu();
}

void GameUIController::LogLevelAnimationFinished() {
    // Set before logging, because the log call shared with the cancelled case reports whatever
    // step is stored.
    currentWinAnimationStep = WinAnimationStep::Finished;
    LogWinAnimationStep();
}

void GameUIController::LogWinAnimationStep() const {
    const auto seconds = static_cast<float>(Time::Elapsed() - winAnimationStartTime);
    EventLogger::LogLevelWinAnimationFinished(std::string(EnumName(currentWinAnimationStep)), seconds);
}
