#pragma once

#include "engine/assets/prefab.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/foundation/hub_signal.h"
#include "game/level/pieces/unit_identity.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class SpriteRenderer;

namespace MiniGames::Match3 {

class Cell;
class GoalListener;
class HighlightMask;
class Unit;
struct UnitGroup;

// The numbers of the kinds equal those of the main game's pieces of the same kinds.
NAMED_ENUM(UnitType, None = 0, Block = 1, Wood = 2, Lego = 3, Jelly = 4, Booster = 9, Piggy = 17, Bush = 23);
NAMED_ENUM(UnitColor, None = 0, Blue = 1, Green = 2, Purple = 3, Pink = 4, Red = 5, Orange = 6, Yellow = 7);
NAMED_ENUM(BoosterType, None = 0, HorizontalRocket = 1, VerticalRocket = 2, CrossRocket = 3, Bomb = 4);
NAMED_ENUM(UnitState, ReadyToPop = 0, Moving = 1);
NAMED_ENUM(Direction, Horizontal = 0, Vertical = 1);

/// One kind and stage of piece. Kinds are matched by their hash everywhere.
struct UnitIdentity {
    void Describe(Fields& fields);
    int Hash() const;
    bool operator==(const UnitIdentity& other) const = default;

    UnitType type = UnitType::None;
    UnitColor color = UnitColor::None;
    BoosterType boosterType = BoosterType::None;
    int lives = 0;
};

/// The template of one piece kind and stage.
class GameUnit : public Object {
public:
    void Describe(Fields& fields) override;
    UnitIdentity GetUnitIdentity() const { return {unitType, unitColor, boosterType, unitDefaultLives}; }
    const Sprite& GetIcon() const { return icon ? icon : mainSprite; }

    std::string unitID;
    UnitType unitType = UnitType::None;
    UnitColor unitColor = UnitColor::None;
    BoosterType boosterType = BoosterType::None;
    int unitDefaultLives = 0;
    Sprite icon;
    Sprite mainSprite;
    Sprite blurredSprite;
    Color particleMainColor{1, 1, 1, 1};
    /// The main game's piece that stands for this kind, by its template name.
    std::string globalGameUnit;
};

/// Every piece template of the game, found by identity.
class GameUnitCatalog : public Object {
public:
    void Describe(Fields& fields) override;
    static const std::shared_ptr<GameUnitCatalog>& Instance();
    std::shared_ptr<GameUnit> GetGameUnit(const UnitIdentity& identity) const;

    std::vector<std::shared_ptr<GameUnit>> gameUnits;

private:
    void Build() const;
    mutable std::unordered_map<int, std::shared_ptr<GameUnit>> unitDictionary;
};

/// Marks a piece that a popping group beside it hits.
class IAffectedByNeighbour {
public:
    virtual ~IAffectedByNeighbour() = default;
};

class IColored {
public:
    virtual ~IColored() = default;
    virtual UnitColor GetUnitColor() const = 0;
};

/// Anything that sits in a cell of the board.
class Unit : public Component {
public:
    void Describe(Fields& fields) override;

    virtual bool IsMovingToGoalListener() const { return false; }
    bool IsReadyToPop() const { return !isChecked && state == UnitState::ReadyToPop; }
    virtual UnitIdentity GetUnitIdentity() const = 0;
    virtual void Initialize(const GameUnit& unit) {}
    Task MoveToTargetCell(float speed);
    Task MoveToTargetCell(const Ref<Cell>& targetCell, float duration);
    /// One step of the flood fill: equal neighbours join the check list, others the neighbour set.
    void CheckNeighbours(const UnitIdentity& identity);
    virtual Task Pop(bool activateParticleEffect);
    /// The main game's piece that stands for this one.
    virtual ::UnitIdentity GetGlobalUnitIdentity() const;

    Ref<Cell> GetCell() const { return connectedCells.empty() ? nullptr : connectedCells.front(); }
    void SetCell(const Ref<Cell>& cell) { connectedCells.push_back(cell); }
    void RemoveConnectedCell(const Ref<Cell>& cell);
    bool HoldsCell() const { return !connectedCells.empty(); }
    Vec2 GetTargetPosition() const;
    UnitState State() const { return state; }
    void SetState(UnitState value) { state = value; }
    bool IsChecked() const { return isChecked; }
    void SetCheckState(bool value) { isChecked = value; }
    UnitGroup* GetGroup() const { return unitGroup; }
    void SetGroup(UnitGroup* group) { unitGroup = group; }
    UnitGroup* ResetGroup() { return std::exchange(unitGroup, nullptr); }
    void Reset();
    void SetHighlightMask(const Ref<HighlightMask>& mask);
    const Ref<SpriteRenderer>& GetSpriteRenderer() const { return spriteRenderer; }
    void RegisterOnPopActionComplete(std::function<void(Ref<Unit>)> callback);
    void RemoveOnPopActionComplete() { onPopActionComplete = {}; }
    void SetSortingLayer(const std::string& layer);

    UnitType unitType = UnitType::None;

protected:
    void OnDisable() override;
    void CheckNeighbours(Direction direction, const UnitIdentity& identity);
    virtual void PlayPopParticle() {}
    virtual void PlayPopSound() {}
    /// Plays a burst of the piece's colour where it stands.
    void Burst(const char* prefab, Color color) const;
    Task UpdateGoalListeners();
    Task RemoveFromBoard();

    Ref<SpriteRenderer> spriteRenderer;
    std::vector<Ref<Cell>> connectedCells;
    std::vector<Task> waitingTasks;
    UnitState state = UnitState::ReadyToPop;
    bool isChecked = false;
    UnitGroup* unitGroup = nullptr;
    Ref<HighlightMask> highlightMask;
    std::function<void(Ref<Unit>)> onPopActionComplete;
    Color particleColor{1, 1, 1, 1};
};

/// A coloured block, popped in groups.
class Block : public Unit, public IColored {
public:
    bool IsMovingToGoalListener() const override { return true; }
    UnitIdentity GetUnitIdentity() const override { return {UnitType::Block, color, BoosterType::None, 0}; }
    void Initialize(const GameUnit& unit) override;
    Task Pop(bool activateParticleEffect) override;
    UnitColor GetUnitColor() const override { return color; }

protected:
    void PlayPopParticle() override;
    void PlayPopSound() override;

    UnitColor color = UnitColor::None;
};

/// A wobbling coloured piece, hit by groups of its own colour.
class Jelly : public Block, public IAffectedByNeighbour {
public:
    bool IsMovingToGoalListener() const override { return false; }
    UnitIdentity GetUnitIdentity() const override { return {UnitType::Jelly, color, BoosterType::None, 0}; }

protected:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};

/// An obstacle with lives: each hit takes one, the last removes it.
class IMultipleLive {
public:
    virtual ~IMultipleLive() = default;
    virtual int Lives() const = 0;
    /// Shows the catalog's stage for the new lives; below 0 the piece is on its way out and keeps its look.
    virtual void SetLives(int lives) = 0;
    virtual void SetSprite(const GameUnit& unit) = 0;
};

/// An obstacle that loses a life to each hit, with its particle and sound, and leaves with the last.
class MultiHitUnit : public Unit, public IMultipleLive {
public:
    UnitIdentity GetUnitIdentity() const override { return {Kind(), UnitColor::None, BoosterType::None, lives}; }
    void Initialize(const GameUnit& unit) override;
    Task Pop(bool activateParticleEffect) override;
    ::UnitIdentity GetGlobalUnitIdentity() const override;
    int Lives() const override { return lives; }
    void SetLives(int value) override;
    void SetSprite(const GameUnit& unit) override;

protected:
    virtual UnitType Kind() const = 0;
    void PlayPopParticle() override;

    int lives = 0;
};

/// Broken by a group popping beside it, or by a booster, one life a hit.
class Wood : public MultiHitUnit, public IAffectedByNeighbour {
protected:
    UnitType Kind() const override { return UnitType::Wood; }
    void PlayPopSound() override;
};

/// Like wood, but only boosters break it.
class Lego : public MultiHitUnit {
protected:
    UnitType Kind() const override { return UnitType::Lego; }
    void PlayPopSound() override;
};

/// An obstacle that one hit removes, always with its particle and sound.
class SingleHitUnit : public Unit {
public:
    void Initialize(const GameUnit& unit) override;
    Task Pop(bool activateParticleEffect) override;
};

/// Broken by a group popping beside it, or by a booster.
class Bush : public SingleHitUnit, public IAffectedByNeighbour {
public:
    UnitIdentity GetUnitIdentity() const override { return {UnitType::Bush}; }

protected:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};

/// Broken only by boosters.
class Piggy : public SingleHitUnit {
public:
    UnitIdentity GetUnitIdentity() const override { return {UnitType::Piggy}; }

protected:
    void PlayPopParticle() override;
    void PlayPopSound() override;
};

/// A piece that clears cells around it when tapped or reached by another's sweep.
class Booster : public Unit {
public:
    void Describe(Fields& fields) override;
    UnitIdentity GetUnitIdentity() const override { return {UnitType::Booster, UnitColor::None, boosterType, 0}; }
    void Initialize(const GameUnit& unit) override;
    Task Pop(bool activateParticleEffect) override;
    /// Claims and pops the piece in one cell; false when there was nothing to pop.
    bool PopTargetCell(const Ref<Cell>& cell);
    /// A booster of the same kind beside this one, below or above first.
    Ref<Unit> GetNeighbourBooster();
    /// Shows the booster arriving on the board.
    void Show();
    BoosterType Kind() const { return boosterType; }

protected:
    void PlayPopSound() override;
    virtual Task Sweep(int row, int column, int rows, int columns) = 0;
    Ref<Unit> CheckNeighbourBoosters(Direction direction, const UnitIdentity& identity) const;

    BoosterType boosterType = BoosterType::HorizontalRocket;
};

class HorizontalRocket : public Booster {
protected:
    void PlayPopParticle() override;
    Task Sweep(int row, int column, int rows, int columns) override;
};

class CrossRocket : public Booster {
protected:
    void PlayPopParticle() override;
    Task Sweep(int row, int column, int rows, int columns) override;
};

class Bomb : public Booster {
public:
    static constexpr int range = 3;

protected:
    void PlayPopParticle() override;
    Task Sweep(int row, int column, int rows, int columns) override;
};

/// A ring of light that follows a piece while the hint points at it.
class HighlightMask : public Component {
public:
    void Describe(Fields& fields) override;
    void SetTarget(const Ref<Unit>& unit);
    void Reset();

private:
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Unit> target;
};

} // namespace MiniGames::Match3

namespace Signals::MiniGames::Match3 {
struct Signal {
    static inline HubSignal<Ref<::MiniGames::Match3::Unit>> OnAnyUnitPopped;
    static inline HubSignal<Ref<::MiniGames::Match3::Unit>> OnAnyUnitShifted;
    static inline HubSignal<> OnPopOperationCompleted;
    static inline HubSignal<> OnTurnCompleted;
};
} // namespace Signals::MiniGames::Match3
