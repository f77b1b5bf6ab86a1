/*
 * Runs what mini-games share: game state, tap picking, the leave button and object pools.
 * BaseGameManager chooses a level in Start and holds the state as flags; changes go out through
 * OnGameStateChanged, to which the game manager, input manager and UI controller subscribe while
 * enabled. Win and Lose pass the result to MiniGameSystem. ObjectPoolManager stands apart from
 * that flow: Get and ReturnToPool move objects between a pool's queue and its active list.
 */
#include "game/minigames/common/mini_game_framework.h"

#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "game/event_face/events.h"
#include "game/event_face/season.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/minigames/common/sound_and_music.h"
#include "game/minigames/mini_game_system.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(MiniGames::Common::PoolObject);
REGISTER_TYPE(MiniGames::Common::ObjectPoolManager);

namespace MiniGames::Common {

// Looks upward from each collider under the pointer and returns the first clickable that accepts
// clicks. One that refuses does not block those after it.
Ref<Interfaces::IClickable> BaseInputManager::TryToGetClickedObject(const Ref<Camera>& camera) const {
    const Vec2 point = Camera::ScreenToWorld(Input::Position());
    for (const Ref<Collider>& collider : Physics::OverlapPoint(point)) {
        const Ref<Interfaces::IClickable> clickable = collider->node->GetInParent<Interfaces::IClickable>();
        if (clickable && clickable->IsClickable()) {
            return clickable;
        }
    }
    return nullptr;
}

void BaseInputManager::OnEnable() {
    Signals::MiniGames::Signal::OnGameStateChanged.Subscribe(this, &BaseInputManager::SetInputActivation);
}

void BaseInputManager::OnDisable() {
    Signals::MiniGames::Signal::OnGameStateChanged.Unsubscribe(this, &BaseInputManager::SetInputActivation);
}

void BaseGameManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("baseInputManager", baseInputManager);
    fields("isPersistant", isPersistant);
}

void BaseGameManager::Awake() {
    // A second persistent manager destroys its own node at once. A second one that is not
    // persistent stays, but does not replace the instance.
    if (instance && instance != this) {
        if (isPersistant) {
            DestroyImmediate(node);
        }
        return;
    }
    instance = this;
    if (isPersistant) {
        node->MakePersistent();
    }
}

void BaseGameManager::OnEnable() {
    if (const Ref<MiniGameSystem>& system = MiniGameSystem::Instance()) {
        system->SetCurrentGameManager(this);
    }
    Signals::MiniGames::Signal::OnGameStateChanged.Subscribe(this, &BaseGameManager::ManageGameFlow);
}

void BaseGameManager::OnDisable() {
    Signals::MiniGames::Signal::OnGameStateChanged.Unsubscribe(this, &BaseGameManager::ManageGameFlow);
}

void BaseGameManager::HideMainScenery() {
    InGameEvents::Season::SetSceneryActive(false);
    const Ref<::GameManager>& level = ::GameManager::Instance();
    if (level && level->gameUIController) {
        level->gameUIController->SetActiveBackgroundLayers(false);
    }
}

void BaseGameManager::Start() {
    CommandManager::Stop();
    // What the last level left for the events was for the menu to show; a mini-game earns them nothing.
    InGameEvents::Events::ResetCachedItems();
    // The level is chosen before Starting is announced, so listeners to that signal and the log
    // entry below find levelIndex set.
    ChooseLevel();
    if (const Ref<SoundAndMusic>& sound = SoundAndMusic::Instance()) {
        sound->Initialize(BackgroundMusicVolume());
    }
    ChangeGameState(GameState::Starting);
    MiniGameSystem& system = *MiniGameSystem::Instance();
    EventLogger::LogMiniGameStart(system.Data().index.value_or(0), system.CurrentGameType(), levelIndex);
}

void BaseGameManager::ChooseLevel() {
    levelIndex = GetPlayableLevelIndex();
    if (levelIndex < 0) {
        // Every level of this kind was won or skipped: start the round again.
        MiniGameSystem::Instance()->Data().ClearPlayedLevels(MiniGameSystem::Instance()->CurrentGameType());
        // A negative index means that no level is playable. If the second try still gives -1,
        // level 0 is used.
        levelIndex = std::max(GetPlayableLevelIndex(), 0);
    }
}

// Replaces all flags at once: Playing | Paused (516) changed to Playing leaves 4. With force, the
// signal goes out even if nothing changed.
void BaseGameManager::ChangeGameState(GameState state, bool force) {
    if (state == gameState && !force) {
        return;
    }
    // Stored before the signal, so a handler that reads gameState sees the new value.
    gameState = state;
    Signals::MiniGames::Signal::OnGameStateChanged(state);
}

// Keeps the other flags: Playing (4) plus Paused (512) gives 516. Pass one flag at a time, since
// Contains is true on a single shared bit and a mask that partly overlaps is skipped without
// force.
void BaseGameManager::AddGameState(GameState state, bool force) {
    if (Contains(gameState, state) && !force) {
        return;
    }
    gameState = gameState | state;
    Signals::MiniGames::Signal::OnGameStateChanged(gameState);
}

void BaseGameManager::RemoveGameState(GameState state, bool force) {
    if (!Contains(gameState, state) && !force) {
        return;
    }
    // Clears only the given bits: 516 without Paused (512) is 4 again.
    gameState = GameState(static_cast<int>(gameState) & ~static_cast<int>(state));
    Signals::MiniGames::Signal::OnGameStateChanged(gameState);
}

bool BaseGameManager::IsLevelPlayedOut(Type type, int levelId) const {
    return MiniGameSystem::Instance()->Data().IsLevelPlayedOut(type, levelId);
}

Task BaseGameManager::Win() {
    MiniGameSystem::Instance()->OnGameWin(levelIndex, WinScore());
    co_return;
}

Task BaseGameManager::Lose() {
    MiniGameSystem::Instance()->OnGameFail(levelIndex, CompleteRatio());
    co_return;
}

void BaseUIController::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("leaveButton", leaveButton);
}

void BaseUIController::OnEnable() {
    Signals::MiniGames::Signal::OnGameStateChanged.Subscribe(this, &BaseUIController::SetUIActivation);
}

void BaseUIController::OnDisable() {
    Signals::MiniGames::Signal::OnGameStateChanged.Unsubscribe(this, &BaseUIController::SetUIActivation);
}

void BaseUIController::Start() {
    leaveButton->SetOnClick(this, [this] { OpenLeavePanel(); });
}

void BaseUIController::SetUIActivation(GameState state) {
    // Starting, Win and Lose must match exactly, while AnimationOnPlay counts in any combination.
    // Lose (128) turns input off, but Lose | GameEnded (1152) turns it back on.
    const bool isOff = state == GameState::Starting || state == GameState::Win || state == GameState::Lose ||
                       Contains(state, GameState::AnimationOnPlay);
    Signals::Common::Signal::SetInputState(!isOff);
}

void BaseUIController::OpenLeavePanel() {
    MiniGameSystem& system = *MiniGameSystem::Instance();
    system.ChangeCurrentGameState(GameState::Paused);
    if (const Ref<Panel> panel = system.MiniGameLeavePanel()) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), true, true);
    }
}

void PoolObject::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("type", type);
}

void ObjectPoolManager::ObjectPool::Describe(Fields& fields) {
    fields("objectPoolType", objectPoolType);
    fields.Required("objectTemplate", objectTemplate);
    fields("initialSize", initialSize);
}

void ObjectPoolManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("pools", pools);
}

void ObjectPoolManager::Awake() {
    instance = this;
}

// Fills the queues in advance with inactive copies, so that the first calls of Get need not
// instantiate.
void ObjectPoolManager::Start() {
    for (ObjectPool& pool : pools) {
        for (int i = 0; i < pool.initialSize; ++i) {
            const Ref<Node> copy = Make(pool);
            copy->SetActive(false);
            pool.objectsInQueue.push_back(copy);
        }
    }
}

// Returns a pointer into pools, or null for an unknown type. If two pools share a type, the first
// one wins.
ObjectPoolManager::ObjectPool* ObjectPoolManager::Find(int type) {
    const auto pool = std::ranges::find(pools, type, &ObjectPool::objectPoolType);
    return pool == pools.end() ? nullptr : &*pool;
}

Ref<Node> ObjectPoolManager::Make(ObjectPool& pool) {
    const Ref<Node> copy = Instantiate(pool.objectTemplate, node);
    // The tag is how ReturnToPool finds the right pool later. GetOrAdd lets a template come
    // without a PoolObject of its own.
    copy->GetOrAdd<PoolObject>()->type = pool.objectPoolType;
    return copy;
}

// The type must belong to one of the pools, as the result of Find is used directly.
Ref<Node> ObjectPoolManager::Get(int type) {
    ObjectPool& pool = *Find(type);
    Ref<Node> object;
    // A queued reference is empty if its object was destroyed meanwhile; such entries are dropped.
    // When none is left, the pool grows by one copy.
    while (!object && !pool.objectsInQueue.empty()) {
        object = pool.objectsInQueue.front();
        pool.objectsInQueue.pop_front();
    }
    if (!object) {
        object = Make(pool);
    }
    pool.activeObjects.push_back(object);
    object->SetActive(true);
    return object;
}

void ObjectPoolManager::ReturnToPool(const Ref<Node>& object) {
    const Ref<PoolObject> tag = object ? object->Get<PoolObject>() : nullptr;
    ObjectPool* pool = tag ? Find(tag->type) : nullptr;
    const auto active = pool ? std::ranges::find(pool->activeObjects, object) : std::vector<Ref<Node>>::iterator{};
    // Catches a null object, one without a tag, an unknown type, and an object that is not active,
    // such as one returned twice. Queuing the same object twice would let Get hand it to two
    // users.
    if (!pool || active == pool->activeObjects.end()) {
        Log::Error("Duplication error");
        return;
    }
    pool->activeObjects.erase(active);
    object->SetActive(false);
    // The object may have been moved under another parent while in use, so it comes back under the
    // manager.
    object->SetParent(node);
    pool->objectsInQueue.push_back(object);
}

void ObjectPoolManager::ReturnAllToPoolByType(int type) {
    if (ObjectPool* pool = Find(type)) {
        // Loops over a copy, because ReturnToPool erases from activeObjects and would invalidate
        // the iteration.
        for (const Ref<Node>& object : std::vector(pool->activeObjects)) {
            ReturnToPool(object);
        }
    }
}

void ObjectPoolManager::ResetAll() {
    for (ObjectPool& pool : pools) {
        ReturnAllToPoolByType(pool.objectPoolType);
    }
}

// Counts only objects handed out and not yet returned; an unknown type gives 0.
int ObjectPoolManager::ActiveCount(int type) const {
    const auto pool = std::ranges::find(pools, type, &ObjectPool::objectPoolType);
    return pool == pools.end() ? 0 : static_cast<int>(pool->activeObjects.size());
}

} // namespace MiniGames::Common
