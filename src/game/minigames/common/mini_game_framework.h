#pragma once

#include "engine/assets/prefab.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "game/foundation/hub_signal.h"
#include "game/minigames/common/game_state.h"
#include "game/minigames/mini_games_data.h"

#include <deque>

class Camera;
class CustomButton;

namespace Signals::MiniGames {
struct Signal {
    static inline HubSignal<::MiniGames::Common::GameState> OnGameStateChanged;
};
} // namespace Signals::MiniGames

namespace Signals::MiniGames::PullThePin {
struct Signal {
    static inline HubSignal<> OnUnitCountInDeadZoneIncreased;
    static inline HubSignal<> OnUnitCountInTargetZoneIncreased;
};
} // namespace Signals::MiniGames::PullThePin

namespace MiniGames::Common {

namespace Interfaces {
/// Something the player can tap in a mini-game's world.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual bool IsClickable() const = 0;
    virtual void OnClick() = 0;
};
} // namespace Interfaces

/// Reads the touches of a mini-game while its state is exactly `Playing`.
class BaseInputManager : public Component {
public:
    bool IsActive() const { return isActive; }
    void SetActive(bool value) { isActive = value; }
    virtual void CheckUserInput() {}
    /// The clickable under the touch, if it may be tapped now.
    Ref<Interfaces::IClickable> TryToGetClickedObject(const Ref<Camera>& camera) const;

    ::Signal<Ref<Interfaces::IClickable>> OnClickedToClickableObject;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetInputActivation(GameState state) { isActive = state == GameState::Playing; }

private:
    bool isActive = false;
};

/// The state machine of one mini-game scene; each game derives its own.
class BaseGameManager : public Component {
public:
    void Describe(Fields& fields) override;

    static const Ref<BaseGameManager>& Instance() { return instance; }

    GameState State() const { return gameState; }
    int LevelIndex() const { return levelIndex; }
    void SetLevelIndex(int value) { levelIndex = value; }
    virtual float CompleteRatio() const { return 0; }
    virtual int WinScore() const { return 0; }
    virtual float BackgroundMusicVolume() const { return 0; }

    void ChangeGameState(GameState state, bool force = false);
    void AddGameState(GameState state, bool force = false);
    void RemoveGameState(GameState state, bool force = false);
    bool IsLevelPlayedOut(Type type, int levelId) const;

    /// Set by a finishing flow while its animation plays, and cleared by that animation's end.
    bool isFinishAnimationActive = false;
    /// The manager survives scene loads, and a later one does not stay beside it.
    bool isPersistant = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    virtual void StartGame() {}
    virtual Task Win();
    virtual Task Lose();
    virtual void ManageGameFlow(GameState state) {}
    virtual int GetPlayableLevelIndex() const { return 0; }
    /// A mini-game stands in its scene's own scenery, not in the menu's home world or the last level's.
    static void HideMainScenery();

    Ref<BaseInputManager> baseInputManager;

private:
    void ChooseLevel();

    /// The running manager, until another takes its place.
    static inline Ref<BaseGameManager> instance;
    GameState gameState = GameState::None;
    int levelIndex = 0;
};

/// The leave button and the switching of touches by the state.
class BaseUIController : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void SetUIActivation(GameState state);
    void OpenLeavePanel();

    Ref<CustomButton> leaveButton;
};

/// Names the pool that an object returns to.
class PoolObject : public Component {
public:
    void Describe(Fields& fields) override;
    int type = 0;
};

/// Reusable copies of the objects of a mini-game scene.
class ObjectPoolManager : public Component {
public:
    struct ObjectPool {
        void Describe(Fields& fields);
        int objectPoolType = 0;
        Prefab objectTemplate;
        int initialSize = 0;
        std::vector<Ref<Node>> activeObjects;
        std::deque<Ref<Node>> objectsInQueue;
    };

    void Describe(Fields& fields) override;
    static const Ref<ObjectPoolManager>& Instance() { return instance; }

    Ref<Node> Get(int type);
    void ReturnToPool(const Ref<Node>& object);
    void ReturnAllToPoolByType(int type);
    void ResetAll();
    int ActiveCount(int type) const;

protected:
    void Awake() override;
    void Start() override;

private:
    ObjectPool* Find(int type);
    Ref<Node> Make(ObjectPool& pool);

    static inline Ref<ObjectPoolManager> instance;
    std::vector<ObjectPool> pools;
};

} // namespace MiniGames::Common
