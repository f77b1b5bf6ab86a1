/*
 * Carries a piece from `Trigger` to its pop, at once or after a delay. Passing the guard in
 * `Trigger` registers the piece with both `GameManager` and `InputManager`, and each registration
 * must be undone later, or the level and the turn stay held. `Rollback` undoes both for a firing
 * that is called off.
 */
#include "game/level/pieces/boosters/trigger_unit.h"

#include "engine/animation/tween.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"

void TriggerUnit::Describe(Fields& fields) {
    Unit::Describe(fields);
    fields("triggerSpriteRenderer", triggerSpriteRenderer);
}

void TriggerUnit::Reset() {
    Unit::Reset();
    if (triggerSpriteRenderer) {
        Tween::KillTarget(triggerSpriteRenderer);
        triggerSpriteRenderer->SetAlpha(0);
    }
    popResource = PopResource::Unknown;
    targets.clear();
    OnDelayedCallbackCompleted.Clear();
}

void TriggerUnit::Trigger(float delaySeconds, PopResource resource) {
    // Turned away before anything is registered, so a refused trigger has nothing to undo.
    if (!IsReadyToPop(resource)) {
        return;
    }
    delay = delaySeconds;
    popResource = resource;
    GameManager::Instance()->AddWaitingObjectsToFinishGame(this);
    InputManager::Instance()->IncreaseWaitingObjectsCount();
    // Without a delay the targets are gathered and popped before this call returns, so `delay` and
    // `popResource` must already be set.
    delay > 0 ? CheckAsyncTrigger() : Fire();
}

Task TriggerUnit::TriggerAsync() {
    // Taken before the wait, so that it notices if the piece goes out of use meanwhile. Otherwise
    // a piece already back in the pool would fire.
    const CancellationToken backInPool = WhileActive();
    co_await DelaySeconds(delay, GameManager::Instance()->InGameToken());
    if (!backInPool.IsCancelled()) {
        Fire();
    }
}

void TriggerUnit::Fire() {
    // Targets are collected and reserved first, since the pop works on the finished set.
    CheckTargets(true);
    Pop(true, PopResource::Unknown);
}

void TriggerUnit::Rollback() {
    SetChecked(false, popResource);
    InputManager::Instance()->DecreaseWaitingObjectsCount();
    GameManager::Instance()->RemoveFromWaitingObjectsToFinishGame(this);
    DelayedCallbackCompleted();
}

void TriggerUnit::RegisterDelayedCallback(Object* owner, Action callback) {
    OnDelayedCallbackCompleted.Subscribe(owner, std::move(callback));
}

void TriggerUnit::DelayedCallbackCompleted() {
    // The signal is emptied before its callbacks run. Each is therefore called at most once, and
    // one that registers anew during the call is kept for the next firing.
    std::exchange(OnDelayedCallbackCompleted, {})();
}

void TriggerUnit::ReleaseTurn() {
    const Ref<GameManager>& game = GameManager::Instance();
    // With checks off, lowering the count cannot set one off by itself; the single check comes at
    // the end, when the count is right.
    game->SetGameStateCheckActive(false);
    InputManager::Instance()->DecreaseWaitingObjectsCount();
    game->SetGameStateCheckActive(true);
    game->CheckGameState();
}
