/*
 * Holds the status of the level and signals its changes, so that listeners need not poll. It also
 * judges the level again when an object it was waiting for is done, works out the moves used,
 * picks a power-up to suggest when one hit would win, and forwards combo scores. The tasks of the
 * level share one cancellation source, which is renewed on demand after a cancel.
 */
#include "game/level/loop/game_manager.h"

#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/services/crash_reports.h"
#include "game/economy/inventory/inventory_item_type.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/signals.h"
#include "game/level/content/goals/goal.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/swipe_tracker.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/feedback/game_combo_animation.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/blocks/collision_unit.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level/pieces/power_ups/power_up.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/level/pieces/unit.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/tutorials/starter/tutorial_manager.h"
#include "game/ui/catalogs/game_ui_template_catalog.h"
#include "game/ui/widgets/overlay_animation_canvas_controller.h"

namespace {

constexpr int MAX_MOVES_FOR_REMINDER = 5;

/// Whether one hit on a piece in view would complete the last goal.
bool IsOneHitFromWinning() {
    const auto goals = LevelManager::Instance()->GetAllGoals(false);
    // The hint needs a single goal in the list with just 1 left on it; two goals with 1 each do
    // not qualify.
    if (goals.size() != 1 || goals.front()->score != 1) {
        return false;
    }
    const auto units = UnitsController::Instance()->GetActiveUnitList(goals.front()->unit->unitType);
    if (units.empty()) {
        return false;
    }
    const Ref<Unit>& unit = units.front();
    // The unit must fall to a single hit, so one with durability 2 rules the hint out, as does one
    // that is hidden or cannot be targeted.
    return !unit.Is<CollisionUnit>() && unit->IsTargetable() && unit->IsVisible() && unit->Durability() == 1;
}

bool IsAvailable(InventoryItemType type) {
    const auto powerUp = PowerUpController::Instance()->GetPowerUp(type);
    return powerUp && powerUp->IsAvailable();
}

} // namespace

void GameManager::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("gameUIController", gameUIController);
    fields.Required("cameraController", cameraController);
    fields.Required("guideManager", guideManager);
    fields.Required("tutorialManager", tutorialManager);
    fields.Required("overlayAnimationCanvasController", overlayAnimationCanvasController);
    fields.Required("highlightSystem", highlightSystem);
    fields.Required("gameComboAnimation", gameComboAnimation);
    fields.Required("swipeTracker", swipeTracker);
    fields("waitingObjectBufferTimeForLevelFinish", waitingObjectBufferTimeForLevelFinish);
    fields("gameStateCheckDelay", gameStateCheckDelay);
}

void GameManager::SetGameStatus(GameStatus status) {
    // The new value is stored before the signal goes out, so handlers that ask the manager see it.
    // Implied flags are added before the comparison, so setting the same status twice signals
    // nothing.
    const GameStatus previous = std::exchange(gameStatus, WithImpliedFlags(status));
    if (gameStatus != previous) {
        Service<CrashReports>().SetCustomKey("Game Status", ToString(gameStatus));
        LevelSignals::OnGameStatusChanged(gameStatus);
    }
}

void GameManager::RemoveFromGameStatus(GameStatus status) {
    if (HasAnyFlag(gameStatus, status)) {
        // Only the named flags are cleared, without working out implied ones again. If none of
        // them was set, no signal is sent.
        gameStatus &= ~status;
        LevelSignals::OnGameStatusChanged(gameStatus);
    }
}

void GameManager::RemoveWinAnimationStatesOnSuccess() {
    // Each removal signals by itself, so handlers of the first may still see the other two flags
    // set.
    RemoveFromGameStatus(GameStatus::WinAnimationPlaying);
    RemoveFromGameStatus(GameStatus::GameComboAnimationPlaying);
    RemoveFromGameStatus(GameStatus::PopAllUnits);
}

void GameManager::RemoveFromWaitingObjectsToFinishGame(const AnyNode& object) {
    // An object that was not on the list does not cause the level to be judged.
    if (waitingObjectsToFinishGame.erase(object)) {
        CheckGameState();
    }
}

int GameManager::GetUsedMoveCount() const {
    const Ref<InputManager>& input = InputManager::Instance();
    // Bought moves count as part of the supply: 30 in total, 5 bought and 8 left give 27 used.
    return input->totalMoveCount + purchasedExtraMoveAmount - input->GetMovesLeft();
}

std::optional<InventoryItemType> GameManager::IsReadyToRemindPowerUpUsage(int movesLeft) const {
    using enum InventoryItemType;
    // The hint applies from 1 to 5 moves left. The search through goals and units comes last, so
    // it runs only when the simple tests pass.
    if (movesLeft < 1 || movesLeft > MAX_MOVES_FOR_REMINDER || IsGameFinished() || !IsOneHitFromWinning()) {
        return std::nullopt;
    }
    if (!IsAvailable(PopArea)) {
        return IsAvailable(PopOne) ? std::optional(PopOne) : std::nullopt;
    }
    const auto& inventory = InventorySystem::Instance();
    const bool hasMoreAreas = inventory->GetInventoryItemCount(PopOne) < inventory->GetInventoryItemCount(PopArea);
    // The whole condition before the question mark decides. With both available, PopArea needs the
    // larger stock: 3 against 2 gives PopArea, while 2 against 2 gives PopOne.
    return !IsAvailable(PopOne) || hasMoreAreas ? PopArea : PopOne;
}

CancellationSource& GameManager::InGameTasksCancellationTokenSource() {
    // Tasks holding the old token stay cancelled, while whoever asks next gets a live one.
    // InGameToken comes through here too, so new tasks are not cancelled from the start.
    if (inGameTasksCancellationTokenSource.IsCancelled()) {
        inGameTasksCancellationTokenSource.Renew();
    }
    return inGameTasksCancellationTokenSource;
}

const GameUiTemplate& GameManager::UiTemplate() const {
    return GameUiTemplateCatalog::Instance()->GetActiveEnvironmentTemplate();
}

void GameManager::SetGameTimeScale(float value) {
    Time::SetScale(value);
}

void GameManager::IncreaseGameComboScore(int value) {
    // The value goes on unchanged: the combo animation caps it at 25 and takes anything below 1 as
    // the end of the combo.
    gameComboAnimation->IncreaseScore(value);
}

void GameManager::ResetGameCombo() {
    gameComboAnimation->Reset();
}

REGISTER_TYPE(GameManager);
