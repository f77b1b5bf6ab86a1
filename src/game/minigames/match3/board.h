#pragma once

#include "game/foundation/singleton.h"
#include "game/minigames/common/mini_game_framework.h"
#include "game/minigames/match3/level_data.h"

namespace MiniGames::Match3 {

class TutorialManager;
class UnitSpawner;

/// One square of the grid. Row 0 is the top row; pieces fall towards higher rows.
class Cell : public Component {
public:
    void SetPosition(int row, int column, CellState state);
    void SetState(CellState value);
    void SetUnit(const Ref<Unit>& unit);
    Ref<Unit> RemoveUnit();

    bool IsEmpty() const { return state == CellState::Empty; }
    bool IsFilled() const { return state == CellState::Filled; }
    bool IsDisabled() const { return state == CellState::Disabled; }
    int Row() const { return row; }
    int Column() const { return column; }
    const Ref<Unit>& GetUnit() const { return unit; }

private:
    CellState state = CellState::Empty;
    int row = 0;
    int column = 0;
    Ref<Unit> unit;
};

class Board : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize(const LevelData& level, bool fitInBoard, std::optional<Vec2> bounds = std::nullopt);
    Vec2 GetSpawnPosition(int column) const;
    static float GetScaler(Vec2 bounds, float boardWidth, float boardHeight);
    const Ref<Cell>& At(int row, int column) const { return cells[row * columnCount + column]; }

    int rowCount = 0;
    int columnCount = 0;
    float scaleFactor = 1;
    float CellSize() const { return cellWidth; }

private:
    std::vector<Ref<Cell>> cells;
    /// Unscaled size of a cell in world units.
    Vec2 cellSize{1.2f, 1.2f};
    float cellWidth = 1.2f;
    float cellHeight = 1.2f;
};

/// Lets pieces fall into the empty cells below them and refills the board from above.
class BoardController : public Singleton<BoardController> {
public:
    void Describe(Fields& fields) override;
    int RowCount() const { return board->rowCount; }
    int ColumnCount() const { return board->columnCount; }
    Ref<Cell> GetCell(int row, int column) const;
    static float DropDuration() { return 25; }
    Task CheckBoardAsync();
    void ShiftExistingUnits();
    int GetEmptyRowCount(int row, int column) const;
    Task MoveUnit(Ref<Unit> unit, Ref<Cell> targetCell, float duration);
    const Ref<Board>& GetBoard() const { return board; }

    std::vector<Task> tasks;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShiftUnit(const Ref<Cell>& currentCell, const Ref<Cell>& targetCell);
    void RefillBoard();
    void RefillTargetCell(const Ref<Cell>& cell, int spawnIndex);
    void OnPopOperationCompleted() { CheckBoardAsync(); }

    Ref<UnitSpawner> unitSpawner;
    Ref<Board> board;
};

/// Decides which piece each new cell gets, from the level's spawn ratios.
class UnitSpawner : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize(const LevelData& level);
    void FillTheBoard(const Ref<Board>& board, const LevelData& level);
    Ref<Unit> GetRandomUnitFromColumnBasedStack(int column);
    Ref<Unit> GetRandomUnitFromDefaultStack();
    Ref<Unit> GetUnit(const UnitIdentity& identity);
    /// The order in which a stack of these ratios hands out its pieces.
    static std::vector<UnitIdentity> StackOf(const std::vector<SpawnRatio>& ratios);

private:
    std::vector<SpawnRatio> defaultRatios;
    std::vector<std::vector<SpawnRatio>> columnRatios;
    std::vector<UnitIdentity> randomStack;
    std::vector<std::optional<std::vector<UnitIdentity>>> columnBasedStacks;
    Ref<Board> board;
};

namespace Gameplay {

/// Taps on the board act on the touch-down, while the game is exactly `Playing`.
class InputManager : public Common::BaseInputManager {
public:
    void Describe(Fields& fields) override;
    /// Seconds without a tap before the hint shows.
    float autoHighlightTime = 5;

protected:
    void Update() override;

private:
    Ref<Cell> CellAt(Vec2 world) const;

    float inputTimer = 0;
    float onClickTimer = 0;
    float clickTime = 0.2f;
    bool isOnClickTimerActive = false;
    Ref<TutorialManager> tutorialManager;
};

} // namespace Gameplay

} // namespace MiniGames::Match3
