#pragma once

#include "engine/scene/component.h"
#include "game/minigames/match3/pieces.h"

#include <deque>
#include <map>
#include <optional>

class Image;
class Text;

namespace MiniGames::Match3 {

NAMED_ENUM(CellState, Disabled = 0, Empty = 1, Filled = 2);

/// The keys of the board's pools.
NAMED_ENUM(ObjectType, Cell = 0, Block = 1, Wood = 2, HorizontalRocket = 3, CrossRocket = 4, Bomb = 5, Lego = 6,
           Jelly = 7, Piggy = 8, Bush = 9, BoosterInstantiateParticle = 100, PiggyPopParticle = 104,
           BushPopParticle = 105, UnitTailParticle = 500, HighlightMask = 600);

// --- goals ----------------------------------------------------------------------------------------------------------

/// A number of pieces of one kind to remove.
class Goal {
public:
    Goal(std::shared_ptr<GameUnit> unit, int count) : unit(std::move(unit)), maxScore(count), score(count) {}
    void UpdateScore(bool checkListeners);
    float CompleteRatio() const {
        return maxScore > 0 ? static_cast<float>(maxScore - score) / static_cast<float>(maxScore) : 0;
    }
    UnitIdentity GetGoalIdentity() const { return unit ? unit->GetUnitIdentity() : UnitIdentity{}; }
    bool IsCompleted() const { return isCompleted; }

    std::shared_ptr<GameUnit> unit;
    int maxScore = 0;
    int score = 0;
    std::vector<std::function<void()>> onComplete;
    std::vector<std::function<void(int)>> onUpdate;

private:
    bool isCompleted = false;
};

/// A listener that shows goals and receives the pieces that count for them.
class GoalListener : public Component {
public:
    virtual void UpdateScore(int score) = 0;
    virtual void SetGoalSprite(const Sprite& sprite) = 0;
    virtual float GetGoalCompleteRatio() const = 0;
    void UpdateGoalScore(const UnitIdentity& identity, bool checkListeners);
    virtual void SetGoals(std::vector<std::shared_ptr<Goal>> goals);
    virtual Task MoveToGoalListener(Ref<Unit> unit, float duration, bool changeObjectScale);
    virtual Task MoveDirectToListener(Ref<Unit> unit, float duration, bool changeObjectScale);
    virtual void Punch();
    int TotalScore() const;
    const std::vector<std::shared_ptr<Goal>>& Goals() const { return goals; }
    /// Where flying pieces land, in the world.
    virtual Vec2 WorldPosition() const;

protected:
    std::vector<std::shared_ptr<Goal>> goals;
    int scoreOnUI = 0;
};

/// One goal item of the interface: icon, count and tick.
class GoalUI : public GoalListener {
public:
    void Describe(Fields& fields) override;
    void UpdateScore(int score) override;
    void SetGoalSprite(const Sprite& sprite) override;
    float GetGoalCompleteRatio() const override;
    void SetGoals(std::vector<std::shared_ptr<Goal>> goals) override;
    void Punch() override;
    void Reset();

protected:
    Ref<Text> scoreText;

private:
    void PlayCompleteIconAnimation();

    Ref<Image> scoreCompletedIcon;
    Ref<Image> goalImage;
};

/// The listeners that still wait for pieces; the level is won when none is left.
class GoalSystem {
public:
    static bool IsAnyListenerExist() { return !activeListeners.empty(); }
    static void Reset();
    static void AddListener(const Ref<GoalListener>& listener);
    static void RemoveListener(const GoalListener* listener);
    static const std::vector<Ref<GoalListener>>& GetRegisteredListeners(const UnitIdentity& identity);

private:
    static inline std::vector<Ref<GoalListener>> activeListeners;
    static inline std::vector<Ref<GoalListener>> cachedRegisteredListeners;
};

// --- the level record ----------------------------------------------------------------------------------------------

struct GoalData {
    void Describe(Fields& fields);
    UnitIdentity unitIdentity;
    int score = 0;
};

struct SpawnRatio {
    void Describe(Fields& fields);
    UnitIdentity unitIdentity;
    int ratio = 0;
};

struct CellData {
    void Describe(Fields& fields);
    void SetCellState(CellState state) { cellState = state; }
    void SetUnitIdentity(const UnitIdentity& identity) {
        unitIdentity = identity;
        cellState = CellState::Filled;
    }
    void RemoveUnitIdentity() { unitIdentity = {}; }

    CellState cellState = CellState::Empty;
    UnitIdentity unitIdentity;
};

/// One level of the game, stored as JSON.
struct LevelData {
    LevelData() = default;
    LevelData(std::string id, int index) : ID(std::move(id)), levelIndex(index) {}

    void Describe(Fields& fields);
    void Initialize(int rows, int columns);
    void SetDefaultSpawnRatios();
    /// Built from the goal records on first read, and again after `Reset`.
    const std::vector<std::shared_ptr<Goal>>& Goals() const;
    float CompleteRatio() const;
    /// Every guide the level requires must name one that the player has seen in the main game.
    bool IsReadyToPlay() const;
    void Reset() { goals.reset(); }
    void SetCellData(int row, int column, CellData data) { gridData.at(row).at(column) = data; }
    bool HasGoalData() const { return !goalDatas.empty(); }

    std::string ID;
    int levelIndex = 0;
    int row = 0;
    int column = 0;
    std::vector<GoalData> goalDatas;
    std::vector<SpawnRatio> defaultSpawnRatios;
    std::vector<std::vector<SpawnRatio>> spawnRatios;
    std::vector<std::vector<CellData>> gridData;
    std::optional<std::vector<std::string>> requiredGuides;

private:
    mutable std::optional<std::vector<std::shared_ptr<Goal>>> goals;
};

/// The level texts in the order in which they are played.
class LevelCatalog : public Object {
public:
    void Describe(Fields& fields) override;
    /// Asset paths of the JSON texts.
    std::vector<std::string> levels;
};

// --- pools ----------------------------------------------------------------------------------------------------------

/// Names the pool an object of the board returns to.
class PoolObject : public Component {
public:
    void Describe(Fields& fields) override;
    ObjectType GetObjectType() const { return objectType; }

private:
    ObjectType objectType = ObjectType::Cell;
};

/// Hands out and takes back the cells, pieces and effects of the board. Pools start empty and only grow.
class ObjectPoolController : public Component {
public:
    struct Pool {
        ObjectType objectType = ObjectType::Cell;
        std::vector<Ref<Node>> activeObjects;
        std::deque<Ref<Node>> objectsQue;
        Prefab objectTemplate;
    };

    void Describe(Fields& fields) override;
    static const Ref<ObjectPoolController>& Instance() { return instance; }

    Ref<Node> GetObject(ObjectType type);
    Ref<Unit> GetUnit(const UnitIdentity& identity, std::optional<Vec2> position = std::nullopt);
    void ResetUnit(const Ref<Unit>& unit);
    void ResetObject(const Ref<Node>& object, bool removeFromActiveObjects, bool containsCheck, bool doKill);
    void ResetAllActiveObjects(const std::vector<ObjectType>& exceptions = {});
    int ActiveCount(ObjectType type) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Template {
        void Describe(Fields& fields);
        ObjectType objectType = ObjectType::Cell;
        Prefab prefab;
    };

    std::vector<Template> templates;
    std::map<ObjectType, Pool> objectPoolDictionary;
    std::map<UnitType, ObjectType> unitTypeDictionary;
    static inline Ref<ObjectPoolController> instance;
};

} // namespace MiniGames::Match3
