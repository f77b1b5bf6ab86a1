/*
 * Polls the touch once per frame and carries one press from finger down to finger up. Press stores
 * the piece, its in-play token and a running timer; Hold turns a long press into a highlight;
 * Release passes a short one to CastRay, which is defined in input_manager_taps.cpp. The same
 * object keeps the remaining moves, the input switch and the turn, which StartTurn opens and
 * CompleteTurn closes once no trigger piece is waiting. Idle time gathers in inputTimer until it
 * brings a hint.
 */
#include "game/level/loop/input_manager.h"

#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_events.h"
#include "game/economy/unplayed_continue.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/colored/bubble.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/level/pieces/unit_lookup.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/startup/loading/loading_manager.h"
#include "game/tutorials/power_ups/power_up_tutorial_system.h"
#include "game/tutorials/starter/tutorial_manager.h"

namespace {

constexpr float BOOSTER_AREA_FADE_SECONDS = 1.25f;
constexpr float GROUP_FADE_SECONDS = 0.75f;

bool IsPowerUpTutorialInUse() {
    return PowerUpTutorials::PowerUpTutorialSystem::Instance()->IsAnyPowerUpTutorialInUse();
}

} // namespace

void InputManager::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("gameUIController", gameUIController);
    fields.Required("tutorialManager", tutorialManager);
    fields.Required("highlightSystem", highlightSystem);
    fields("clickTime", clickTime);
}

// Drops the turn without raising OnTurnComplete, and leaves isActive and the move counts as they
// are.
void InputManager::Reset() {
    waitingObjectsCountToEnableInputSystem = 0;
    inputTimer = 0;
    isTurnActive = false;
    EndPress();
}

void InputManager::SetActive(bool active) {
    isActive = active;
    if (movesLeft > 0) {
        OnInputStateChange(active);
    }
}

void InputManager::SetAllInputActive(bool active) {
    SetActive(active);
    CommonSignals::SetInputState(active);
}

bool InputManager::IsReadyForClick() const {
    const Ref<GameManager>& game = GameManager::Instance();
    // The waiting count blocks taps while trigger pieces are still running, so a new turn cannot
    // begin on top of their effects.
    return isActive && !game->IsGameFinished() && waitingObjectsCountToEnableInputSystem <= 0 &&
           !game->cameraController->isMoving && !PowerUpController::Instance()->IsPowerInUse();
}

void InputManager::AutoDisableInputSystemOnGameFinish() {
    // A blast set off before the player gave the level up may still meet its last goal; no win follows to switch
    // input on again, and the panels of the loss must keep their taps.
    if (GameManager::Instance()->IsGameStatusMatch(GameStatus::Leaving)) {
        return;
    }
    if (LevelManager::Instance()->GetCurrentLevel()->IsCompleted()) {
        SetAllInputActive(false);
    }
}

void InputManager::SetTotalMoveCount(int moves) {
    totalMoveCount = moves;
    SetMovesLeft(moves);
}

void InputManager::SetMovesLeft(int moves) {
    // SetActive runs before movesLeft is overwritten and so tests the old count: going from 3 to 0
    // raises OnInputStateChange(false), going from 0 to 0 does not.
    if (moves == 0) {
        SetActive(false);
    }
    movesLeft = moves;
    OnMoveCountChange(movesLeft);
}

void InputManager::DecreaseMoveCount(int value, bool checkGameZoneProfiler) {
    // Here the count drops first, so when the last move is spent SetActive(false) sees 0 and
    // switches input off without raising OnInputStateChange.
    movesLeft -= value;
    UnplayedContinue::Forget();
    if (movesLeft == 0) {
        SetActive(false);
    }
    if (checkGameZoneProfiler) {
        GameZoneProfiler::Instance()->DecreaseMoveCount();
    }
    OnMoveCountChange(movesLeft);
}

void InputManager::StartTurn() {
    isTurnActive = true;
    LevelSignals::OnTurnStart();
}

void InputManager::DecreaseWaitingObjectsCount() {
    // With two trigger pieces running the count goes from 2 to 1 to 0, and the second one ends the
    // turn. The isTurnActive test keeps pieces that finish outside a turn from completing one.
    if (--waitingObjectsCountToEnableInputSystem == 0 && isTurnActive) {
        CompleteTurn();
    }
}

void InputManager::CompleteTurn() {
    // Cleared before the signal, so a listener that starts a new turn does not have its flag wiped
    // afterwards.
    isTurnActive = false;
    LevelSignals::OnTurnComplete();
}

bool InputManager::IsPointerOverUI() const {
    const std::optional<Touch> touch = Input::CurrentTouch();
    return touch && UiEvents::IsEnabled() && UiEvents::Raycast(touch->position);
}

void InputManager::Update() {
    const Ref<GameManager>& game = GameManager::Instance();
    if (game->IsGameStatusMatch(GameStatus::Menu) || LoadingManager::Instance()->isLoadingAnimationActive) {
        return;
    }
    // During these animations a new touch only skips ahead; it does not reach the pieces.
    if (HasAnyFlag(game->gameStatus, GameStatus::StartAnimationPlaying | FINISH_ANIMATIONS)) {
        if (Input::TouchBegan()) {
            game->SkipGameAnimation();
        }
        return;
    }
    if (!IsReadyForClick()) {
        return;
    }
    // Idle time stands still during a tutorial, so the hint does not compete with its
    // instructions.
    if (!tutorialManager->isActive) {
        inputTimer += Time::Delta();
    }
    // Touches go first: a finger held this frame sets inputTimer back to 0 before the hint is
    // considered.
    HandleTouch();
    ShowHintWhenIdle();
}

void InputManager::HandleTouch() {
    const bool isBlocked =
        IsPointerOverUI() || gameUIController->IsInputDisablerActive() || gameUIController->IsTutorialMaskActive();
    // A finger that lifted over the interface, or while input was off, must not leave its press behind for the next.
    if (!Input::CurrentTouch() || Input::TouchBegan()) {
        EndPress();
    }
    if (isBlocked) {
        return;
    }
    if (Input::TouchBegan()) {
        Press();
    }
    if (isOnClickTimerActive) {
        Hold();
    }
    if (isOnClickTimerActive && Input::TouchEnded()) {
        Release();
    }
}

void InputManager::Press() {
    const Vec2 point = Camera::ScreenToWorld(Input::Position());
    const Ref<Collider> hit = PressedCollider(point);
    if (!hit) {
        return;
    }
    const Ref<Unit> unit = Extensions::GetUnitComponent(hit);
    // Listeners are told of touches that go no further as well, and the unit may be null when the
    // collider belongs to no piece.
    LevelSignals::OnAnyUnitTouched(unit);
    // Under the shadow only pieces from the last GetHighlightedUnits answer take the press. Other
    // touches end here without the particle.
    if (highlightSystem->isShadowMaskActive && !highlightSystem->IsHighlightedObject(unit)) {
        return;
    }
    if (!unit) {
        ObjectPoolController::Instance()->GetParticleEffect(ObjectType::UnclickableZoneParticle, point);
    } else if (tutorialManager->isActive) {
        CastRay(unit);
    } else {
        hitUnit = unit;
        // The piece can go back to its pool while the finger is still down; Release uses the token
        // to tell whether it is still the same piece in play.
        hitUnitInPlay = unit->WhileActive();
        isOnClickTimerActive = true;
    }
}

Ref<Collider> InputManager::PressedCollider(Vec2 point) {
    const LevelMasks& masks = LevelMasks::Get();
    const Physics::Colliders hits = Physics::OverlapPoint(point, masks.inputTargetLayer);
    // A refusing collider wins wherever it stands in the list of hits; only without one does the
    // first hit count.
    const auto refusing = std::ranges::find_if(
        hits, [&](const Ref<Collider>& hit) { return masks.unclickableLayer.Contains(hit->node->Layer()); });
    if (refusing != hits.end()) {
        return *refusing;
    }
    return hits.empty() ? nullptr : hits.front();
}

void InputManager::Hold() {
    if (Input::TouchHeld()) {
        onClickTimer += Time::Delta();
        inputTimer = 0;
    }
    // The comparison matches the one in Release: a press of exactly clickTime, 0.2 seconds by
    // default, is still a tap. Once inputHighlight is set, the rest of the press does nothing
    // here.
    if (onClickTimer <= clickTime || inputHighlight || IsPowerUpTutorialInUse()) {
        return;
    }
    // Set even if the piece turns out to have nothing to show, so the lookup below runs once per
    // press.
    inputHighlight = true;
    if (const Ref<Booster> booster = hitUnit.As<Booster>(); booster && booster->IsUnlocked()) {
        HighlightSystem::HighlightBoosterArea(booster, false, BOOSTER_AREA_FADE_SECONDS, 0);
    } else if (const Ref<Bubble> bubble = hitUnit.As<Bubble>()) {
        highlightSystem->ShowHighlightUnits(bubble, GROUP_FADE_SECONDS);
    }
}

void InputManager::Release() {
    // The piece and the verdict are saved first, because EndPress clears hitUnit and the timer.
    // CastRay comes last, when the press is fully closed and the board may change.
    const Ref<Unit> unit = hitUnit;
    const bool isTap = onClickTimer <= clickTime && !hitUnitInPlay.IsCancelled();
    EndPress();
    if (isTap) {
        CastRay(unit);
    }
}

void InputManager::EndPress() {
    // Hides only a highlight that this press asked for, so a hint or a tutorial's shadow survives
    // an ordinary tap's cleanup.
    if (std::exchange(inputHighlight, false)) {
        highlightSystem->HideHighlightUnits();
    }
    hitUnit = nullptr;
    onClickTimer = 0;
    isOnClickTimerActive = false;
}

void InputManager::ShowHintWhenIdle() {
    // The timer is kept while the game is in another status, so an overdue hint appears as soon as
    // play resumes.
    if (inputTimer < autoHighlightTime || GameManager::Instance()->gameStatus != GameStatus::Playing) {
        return;
    }
    // Reset before the attempt, so an attempt that shows nothing also waits a full interval before
    // the next.
    inputTimer = 0;
    if (!UnitsController::Instance()->allActiveUnits.empty() && !IsPowerUpTutorialInUse()) {
        // Looking for the hint can itself shuffle the board when no booster is in reach and no
        // group has more than one bubble.
        highlightSystem->ShowHighlightUnits(highlightSystem->GetHighlightedUnits(), true, false);
    }
}

REGISTER_TYPE(InputManager);
