#pragma once

#include "engine/animation/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_material.h"
#include "game/minigames/common/mini_game_framework.h"

class Body;
class CapsuleCollider;
class SpriteRenderer;
class Text;

namespace MiniGames::PullThePin {

namespace Constants {
/// Seconds a pulled pin takes to travel its own length.
inline constexpr float PIN_MOVEMENT_TIME = 0.3f;
/// A unit's scale relative to the level's.
inline constexpr float UNIT_SCALE_COEFFICIENT = 0.4f;
/// Every third lump of coal glows.
inline constexpr int COAL_EFFECTS_PROPORTION_COEFF = 3;
/// Seconds of play without a pulled pin before the hint hand shows.
inline constexpr float HINT_TIME = 7;
} // namespace Constants

NAMED_ENUM(InputType, None = 1, Click = 2, Drag = 4, ClickAndDrag = 6);
NAMED_ENUM(GameUnitType, Coin, Coal);
/// The pools of the scene.
NAMED_ENUM(ObjectPoolType, Coal = 3, Coin = 4);

/// Counts the units that reach the target and those that are lost, and decides the level.
class ProgressManager : public Component {
public:
    using Listener = std::function<void(float progress, float target)>;

    void Initialize(int totalUnitCount, float targetProgressToWin, Listener progressListener);
    float CurrentProgress() const { return currentProgress; }
    int CollectedUnitCount() const { return unitCountInTargetZone; }
    int LostUnitCount() const { return unitCountInDeadZone; }
    void CheckTargetZone();
    void CheckDeadZone();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateProgress();

    float currentProgress = 0;
    float targetProgress = 1;
    int totalUnitCount = 0;
    int unitCountInDeadZone = 0;
    int unitCountInTargetZone = 0;
    Listener onProgressUpdated;
};

namespace Gameplay {

class TargetZone;

/// A falling coin or lump of coal.
class GameUnit : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void Init(int index, Vec2 colliderSize, const PhysicsMaterial& physicsMaterial, Vec2 spawnPoint,
                      Sprite sprite, Vec2 scale);
    bool IsActive() const { return isActive; }
    void SetActive(bool value) { isActive = value; }
    GameUnitType gameUnitType = GameUnitType::Coin;

protected:
    void RandomizeUnitScale();

    Ref<SpriteRenderer> spriteRenderer;
    Ref<CapsuleCollider> capsuleCollider2D;
    int index = 0;
    bool isActive = false;
};

class Coin : public GameUnit {};

class Coal : public GameUnit {
public:
    void Describe(Fields& fields) override;
    void Init(int index, Vec2 colliderSize, const PhysicsMaterial& physicsMaterial, Vec2 spawnPoint, Sprite sprite,
              Vec2 scale) override;

protected:
    void OnDisable() override;

private:
    Task Glow();

    Ref<SpriteRenderer> childSpriteRenderer;
    Ref<ParticleSystem> particleSystem;
};

/// The units a theme drops: their pool, looks, collider and surface.
struct GameUnitTemplate {
    void Describe(Fields& fields);

    ObjectPoolType objectPoolType = ObjectPoolType::Coin;
    GameUnitType gameUnitType = GameUnitType::Coin;
    std::vector<Sprite> spriteList;
    PhysicsMaterial physicsMaterial;
    Vec2 colliderSize{1};
};

/// What a theme puts into a level: its units, its target container and its character.
class GameThemeTemplate : public Component {
public:
    void Describe(Fields& fields) override;

    GameUnitTemplate gameUnitTemplate;
    Prefab targetObject;
    Prefab character;
};

/// Fills a round area of the level with units, one every 10 ms.
class UnitSpawner : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize(const GameUnitTemplate& unitTemplate, Vec2 scale);
    Task SpawnUnits(int unitCount);
    float Radius() const { return radius; }
    float UnitWeight() const { return unitWeight; }

private:
    Ref<GameUnit> SpawnUnit(int index);
    void SetNewSpawnPoint();

    float radius = 1;
    float unitWeight = 1;
    Vec2 spawnPoint{};
    Vec2 unitScale{1};
    GameUnitTemplate gameUnitTemplate;
    /// The units spawned in this level.
    std::vector<Ref<GameUnit>> unitList;
};

/// A pin that the player pulls out of the level.
class Pin : public Component, public Common::Interfaces::IClickable {
public:
    void Describe(Fields& fields) override;
    bool IsClickable() const override { return isClickable; }
    void OnClick() override { MovePin(1); }
    void MovePin(float magnitude);
    void SetVelocity(float magnitude);
    void StopPin();
    /// How far the drag reached along the pull direction.
    float GetCalculatedVelocityVector(Vec2 point) const;
    Vec2 CenterPosition() const;
    bool CanBeUsedForHint() const { return canBeUsedForHint; }

    Vec2 initialClickPos;

protected:
    void Start() override { Initialize(); }
    void FixedUpdate() override;

private:
    void Initialize();
    Task DestroyPin();

    Ref<Body> body;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Node> centerPosition;
    bool canBeUsedForHint = false;
    bool isClickable = false;
    bool isActivated = false;
    bool isLeaving = false;
    Vec2 pinMoveDirection;
    float speed = 0;
    Vec2 initialPinPos;
};

/// Turns taps and drags into pulled pins, and shows a new player the hand.
class InputManager : public Common::BaseInputManager {
public:
    void Describe(Fields& fields) override;
    void RegisterPin(Ref<Pin> pin);
    void RemovePin(const Ref<Pin>& pin);
    bool IsHintActive() const { return isHintActive; }

protected:
    void Start() override;
    void Update() override;
    void CheckUserInput() override;

private:
    void OnPulled();
    void CheckForHint();
    void ActivateHint(const Ref<Pin>& pin);
    void DeactivateHint();
    void CheckHintOnGameStateChanged(Common::GameState state);

    InputType inputType = InputType::ClickAndDrag;
    Ref<Pin> selectedPin;
    Ref<Pin> draggedPin;
    std::vector<Ref<Pin>> activePins;
    bool isDragging = false;
    float inputTimer = 0;
    bool isHintSystemActive = false;
    bool isHintActive = false;
    bool hintMirrored = false;
};

/// A trigger area that counts the units entering it once.
class Zone : public Component, public ContactListener {
public:
    void OnTriggerBegin(const Contact& contact) override;

protected:
    virtual void OnUnitEntered(const Ref<GameUnit>& unit) = 0;
};

class DeadZone : public Zone {
public:
    void Describe(Fields& fields) override;

protected:
    void OnUnitEntered(const Ref<GameUnit>& unit) override;

private:
    bool isDestroy = true;
};

/// The container at the bottom, with its counter and the piles that grow as it fills.
class TargetZone : public Zone {
public:
    void Describe(Fields& fields) override;
    void Initialize(int totalUnitCount, float winCondition);
    void OnProgressUpdated(float currentProgress, float winCondition);
    bool IsTargetReached() const { return isTargetReached; }
    /// The smallest count of units that wins.
    static int UnitsToWin(int totalUnitCount, float winCondition);
    /// The count of units that a share of the total stands for.
    static int UnitsInTarget(int totalUnitCount, float progress);

protected:
    void OnUnitEntered(const Ref<GameUnit>& unit) override;

private:
    void UpdateProgressText(int current, int target);
    void SetProgressText(int current, int target);

    std::vector<Ref<SpriteRenderer>> stages;
    Ref<Text> progressText;
    int cachedStageIndex = 0;
    int cachedProgress = 0;
    int totalUnitCount = 0;
    int target = 0;
    bool isTargetReached = false;
    Tween progressTextUpdateTween;
};

} // namespace Gameplay

struct LevelInfo {
    void Describe(Fields& fields);
    int unitCount = 30;
    float targetProgress = 0.8f;
};

/// The root of a level: walls, pins, spawners and the places of the theme's container and character.
class LevelObject : public Component {
public:
    void Describe(Fields& fields) override;
    Task Initialize(std::shared_ptr<PullThePinInfo> info);
    float CompleteRatio() const { return progressManager->CurrentProgress(); }
    int Score() const { return progressManager->CollectedUnitCount(); }
    float GetTotalUnitWeight() const;
    /// How many units each spawner makes: by weight, rounded half to even, the last taking the rest.
    static std::vector<int> ShareUnits(const std::vector<float>& weights, int unitCount);
    const Ref<ProgressManager>& Progress() const { return progressManager; }
    /// The theme this level was built for, once `Initialize` has placed it.
    const Ref<Gameplay::GameThemeTemplate>& ThemeTemplate() const { return themeTemplate; }

private:
    void ScaleMap();

    std::vector<Ref<Gameplay::UnitSpawner>> unitSpawners;
    LevelInfo levelInfo;
    Ref<ProgressManager> progressManager;
    Ref<Node> characterTransform;
    Ref<Node> targetObjectReferencePos;
    Ref<Gameplay::TargetZone> targetZone;
    Ref<Gameplay::GameThemeTemplate> themeTemplate;
};

class LevelCatalog : public Object {
public:
    void Describe(Fields& fields) override;
    std::vector<Prefab> levelList;
};

class GameManager : public Common::BaseGameManager {
public:
    void Describe(Fields& fields) override;
    static Ref<GameManager> Instance() { return BaseGameManager::Instance().As<GameManager>(); }
    Ref<Gameplay::InputManager> InputManager() const { return baseInputManager.As<Gameplay::InputManager>(); }
    float CompleteRatio() const override { return levelObject ? levelObject->CompleteRatio() : 0; }
    int WinScore() const override { return levelObject ? levelObject->Score() : 0; }
    float BackgroundMusicVolume() const override { return -20; }
    const Ref<LevelObject>& Level() const { return levelObject; }
    int LevelCount() const { return static_cast<int>(levelCatalog->levelList.size()); }
    Task Win() override;
    Task Lose() override;

protected:
    void Start() override;
    void StartGame() override;
    void ManageGameFlow(Common::GameState state) override;
    int GetPlayableLevelIndex() const override;

private:
    Task StartGameAsync();
    void ResetObjects();

    std::shared_ptr<LevelCatalog> levelCatalog;
    Ref<LevelObject> levelObject;
};

/// Supplies the scene's camera; the base wires the leave button.
/// The board's own controls, and its title: the name of the card that opened it.
class UIController : public Common::BaseUIController {
public:
    void Describe(Fields& fields) override;

protected:
    void Start() override;

private:
    Ref<Text> titleText;
};

} // namespace MiniGames::PullThePin
