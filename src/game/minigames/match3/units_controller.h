#pragma once

#include "engine/animation/curve.h"
#include "game/foundation/singleton.h"
#include "game/minigames/match3/board.h"

#include <map>
#include <set>

namespace MiniGames::Match3 {

/// The rules of a turn: a tap pops the joined group of its colour, four or more leave a rocket, equal boosters side
/// by side merge, and a board without a move is reshuffled.
class UnitsController : public Singleton<UnitsController> {
public:
    void Describe(Fields& fields) override;

    void Initialize() { allActiveUnits.clear(); }
    void Reset();
    /// The flood fill from the unit, and with `popCheckedUnits` the pop of its group.
    Task CheckNeighbours(Ref<Unit> unit, bool popCheckedUnits);
    Task PopBooster(Ref<Booster> booster);
    /// One unit met by the flood fill: an equal one joins the group, any other the neighbours.
    void AddToFill(const Ref<Unit>& unit, bool matches);
    void AddWaitingTask(Task task) { tasks.push_back(std::move(task)); }
    bool AreAllTasksSucceeded() const;
    bool CheckIfBoardHasAnyBoosters() const;
    /// Deals the blocks of the board again into the given regions, in runs of two of a colour.
    Task AutoShuffle(std::vector<std::vector<Ref<Unit>>> regions);
    void MergeNeighbourBoosters();
    Task CreateBooster(Ref<Cell> cell, BoosterType boosterType);
    Task MergeBoosters(Ref<Cell> first, Ref<Cell> second);
    void MergeBlocks(const std::vector<Ref<Unit>>& units, const Ref<Cell>& targetCell);
    Task ShiftExistingUnitsAsync();
    /// Cells of blocks, at most one per row.
    std::vector<Ref<Cell>> GetSafeCells(int limit) const;
    void CreateBoosterCombos(Vec2 startPosition);
    Task PopAllActiveBoostersAsync();
    Task PopAllActiveUnitsAsync();
    /// The active units that hold a cell, in the order they were handed out.
    std::vector<Ref<Unit>> UnitsOnBoard() const;

    void AddActiveUnit(const Ref<Unit>& unit);
    void RemoveActiveUnit(const Ref<Unit>& unit);
    const std::vector<Ref<Unit>>& CheckList() const { return checkList; }
    const Curve& JumpCurve() const { return jumpCurve; }

    /// Every unit handed out for the board, in the order given; popped ones stay until their flight ends.
    std::vector<Ref<Unit>> allActiveUnits;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task PopBoosterChain(Ref<Booster> booster);
    /// One rocket of the win sequence flies from the start to its cell and takes the block's place.
    void SendComboBooster(Vec2 startPosition, const Ref<Cell>& cell, bool isLast);
    Task RunMergePairs(std::vector<Ref<Unit>> pairs);

    Ref<UnitSpawner> unitSpawner;
    std::vector<Ref<Unit>> neighbourList;
    std::vector<Ref<Unit>> checkList;
    int checkIndex = -1;
    Curve jumpCurve;
    std::vector<Task> tasks;
};

/// Blocks of one colour joined through their edges.
struct UnitGroup {
    std::vector<Ref<Unit>> units;
    bool IsEmpty() const { return units.empty(); }
};

/// Keeps the groups of two or more equal blocks, and reshuffles a board that has no move.
class UnitGroupController : public Component {
public:
    using UnitGroup = Match3::UnitGroup;

    void Reset();
    void CheckGroups(Common::GameState state);
    void CheckUnitGroup(Ref<Unit> unit);
    /// The regions of joined block cells, largest first.
    std::vector<std::vector<Ref<Unit>>> GetEmptyGroups();
    const std::vector<std::unique_ptr<UnitGroup>>& ActiveGroups() const { return activeGroups; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UnitGroup* GetGroup();
    bool IsCellCandidateForGroup(const Ref<Cell>& cell);
    void SearchForNeighbors(const Ref<Cell>& cell, std::vector<Ref<Unit>>& region, bool checkIfCandidate);

    std::vector<std::unique_ptr<UnitGroup>> activeGroups;
    std::vector<std::unique_ptr<UnitGroup>> groupQueue;
    std::set<const Cell*> checkedCells;
};

} // namespace MiniGames::Match3
