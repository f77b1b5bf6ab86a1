/*
 * Runs the board of a match-three level: the grid, the pieces that fall and refill it, and the
 * taps on it. The grid has to be laid out before the spawner can fill it. A tap is resolved to a
 * cell and its piece handed to the units controller; the signal of a completed pop then makes
 * pieces drop, brings new ones in from above and, once the moves are over, announces the end of
 * the turn. Cell and unit links change at once, while the pieces are still travelling on screen.
 */
#include "game/minigames/match3/board.h"

#include "engine/core/frame_loop.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/extensions/collections.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/tutorial_manager.h"

#include <cmath>

REGISTER_TYPE(MiniGames::Match3::Cell);
REGISTER_TYPE(MiniGames::Match3::Board);
REGISTER_TYPE(MiniGames::Match3::BoardController);
REGISTER_TYPE(MiniGames::Match3::UnitSpawner);
REGISTER_TYPE(MiniGames::Match3::Gameplay::InputManager);

namespace MiniGames::Match3 {

namespace Match3Signals = Signals::MiniGames::Match3;

namespace {
/// New pieces of a column start this many cells above the top row, each further one 1.25 cells higher.
constexpr float REFILL_START_CELLS = 5;
// Extra space between two refill pieces, as a share of a cell, on top of the one cell that each
// piece takes up.
constexpr float REFILL_GAP = 0.25f;
constexpr int SPAWN_SEED = 0;
} // namespace

// --- cells ----------------------------------------------------------------------------------------------------------

void Cell::SetPosition(int rowIndex, int columnIndex, CellState value) {
    row = rowIndex;
    column = columnIndex;
    state = value;
}

void Cell::SetState(CellState value) {
    state = value;
}

// Links both sides, cell to unit and unit to cell, and marks the cell filled. The unit must not be
// null, since it is dereferenced here; callers test for null first.
void Cell::SetUnit(const Ref<Unit>& value) {
    unit = value;
    value->SetCell(Ref<Cell>(this));
    state = CellState::Filled;
}

Ref<Unit> Cell::RemoveUnit() {
    // The cell lets go of the unit before the unit is told, so code called from there already
    // finds the cell without it. A cell that held nothing returns null but still becomes Empty.
    Ref<Unit> removed = std::exchange(unit, nullptr);
    if (removed) {
        removed->RemoveConnectedCell(Ref<Cell>(this));
    }
    state = CellState::Empty;
    return removed;
}

// --- the grid -------------------------------------------------------------------------------------------------------

void Board::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("cellSize", cellSize);
}

// Width decides whenever it is given: bounds 6 wide and a board 8.4 wide give about 0.71, and the
// height is ignored. Height counts when the width is 0, and bounds of 0 by 0 leave the scale at 1.
float Board::GetScaler(Vec2 bounds, float boardWidth, float boardHeight) {
    if (bounds.x != 0) {
        return bounds.x / boardWidth;
    }
    if (bounds.y != 0) {
        return bounds.y / boardHeight;
    }
    return 1;
}

void Board::Initialize(const LevelData& level, bool fitInBoard, std::optional<Vec2> bounds) {
    rowCount = level.row;
    columnCount = level.column;
    float boardWidth = cellSize.x * static_cast<float>(columnCount);
    float boardHeight = cellSize.y * static_cast<float>(rowCount);
    // The fit needs both the flag and the bounds; with either one missing the board keeps its
    // natural size.
    scaleFactor = fitInBoard && bounds ? GetScaler(*bounds, boardWidth, boardHeight) : 1;
    cellWidth = cellSize.x * scaleFactor;
    cellHeight = cellSize.y * scaleFactor;
    boardWidth *= scaleFactor;
    boardHeight *= scaleFactor;

    // Row by row storage: the cell of a row and column sits at row * columnCount + column, the
    // same formula that At uses.
    cells.assign(static_cast<size_t>(rowCount * columnCount), nullptr);
    const Ref<ObjectPoolController>& pool = ObjectPoolController::Instance();
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            const Ref<Cell> cell = pool->GetObject(ObjectType::Cell)->Get<Cell>();
            const CellState state = level.gridData.at(row).at(column).cellState;
            // A cell may be marked Filled here although it holds no unit yet;
            // UnitSpawner::FillTheBoard supplies the piece afterwards.
            cell->SetPosition(row, column, state);
            cell->node->SetParent(node);
            cell->node->SetLocalScale(scaleFactor);
            // Centres the grid on the board's node. With three columns of 1.2 the width is 3.6, so
            // the columns stand at -1.2, 0 and 1.2; rows start at the top and go down.
            cell->node->SetLocalPosition({static_cast<float>(column) * cellWidth - (boardWidth / 2 - cellWidth / 2),
                                          boardHeight / 2 - cellHeight / 2 - static_cast<float>(row) * cellHeight});
            cell->node->SetName(fmt::format("[{},{}]", row, column));
            // The checker of the floor alternates so the grid reads at a glance.
            if (const Ref<SpriteRenderer> floor = cell->node->Get<SpriteRenderer>()) {
                floor->SetColor((row + column) % 2 == 0 ? Color(1, 1, 1, 1) : Color(0.86f, 0.84f, 0.95f, 1));
            }
            // A disabled cell is hidden but keeps its place in the list, so row and column
            // arithmetic holds for boards with holes.
            cell->node->SetActive(state != CellState::Disabled);
            cells[row * columnCount + column] = cell;
        }
    }
}

Vec2 Board::GetSpawnPosition(int column) const {
    return At(0, column)->node->Position();
}

// --- falls and refills ----------------------------------------------------------------------------------------------

void BoardController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("unitSpawner", unitSpawner);
    fields.Required("board", board);
}

void BoardController::OnEnable() {
    Match3Signals::Signal::OnPopOperationCompleted.Subscribe(this, &BoardController::OnPopOperationCompleted);
}

void BoardController::OnDisable() {
    Match3Signals::Signal::OnPopOperationCompleted.Unsubscribe(this);
}

// Positions outside the grid give null rather than an error, so a caller can ask for the
// neighbours of an edge cell without checking the range first.
Ref<Cell> BoardController::GetCell(int row, int column) const {
    if (!board || row < 0 || column < 0 || row >= board->rowCount || column >= board->columnCount) {
        return nullptr;
    }
    return board->At(row, column);
}

// Pieces must shift before the refill: the shift moves the gaps upwards, and the refill then fills
// whatever is still empty. Both steps add their moves to the shared task list, and the turn counts
// as completed when the last of them has ended.
Task BoardController::CheckBoardAsync() {
    tasks.clear();
    ShiftExistingUnits();
    RefillBoard();
    co_await WhenAll(std::move(tasks));
    // The list was moved from, so it is cleared to bring it back to a known empty state.
    tasks.clear();
    if (!IsAlive()) {
        co_return;
    }
    Match3Signals::Signal::OnTurnCompleted();
}

void BoardController::ShiftExistingUnits() {
    for (int column = 0; column < board->columnCount; ++column) {
        // Goes from the bottom up, so the pieces below have already settled when the fall of a
        // higher one is counted.
        for (int row = board->rowCount - 1; row >= 0; --row) {
            const Ref<Cell>& cell = board->At(row, column);
            if (!cell->IsFilled()) {
                continue;
            }
            const int fall = GetEmptyRowCount(row, column);
            if (fall > 0) {
                ShiftUnit(cell, board->At(row + fall, column));
            }
        }
    }
}

// Counts how far the piece at this row can fall. A disabled cell counts only once an empty one has
// been found below it, because the piece then has to pass over it. With a piece in row 0, row 1
// disabled, row 2 empty and row 3 filled, the count goes 0, 1, 2, and the piece lands in row 2.
int BoardController::GetEmptyRowCount(int rowIndex, int column) const {
    int count = 0;
    for (int row = board->rowCount - 1; row >= rowIndex; --row) {
        const Ref<Cell>& cell = board->At(row, column);
        if (cell->IsEmpty()) {
            ++count;
        } else if (cell->IsDisabled() && count > 0) {
            ++count;
        }
    }
    return count;
}

void BoardController::ShiftUnit(const Ref<Cell>& currentCell, const Ref<Cell>& targetCell) {
    // The unit leaves its old cell before it enters the new one, so RemoveConnectedCell cannot
    // undo the new link.
    const Ref<Unit> unit = currentCell->RemoveUnit();
    targetCell->SetUnit(unit);
    tasks.push_back(unit->MoveToTargetCell(DropDuration()));
    Match3Signals::Signal::OnAnyUnitShifted(unit);
}

void BoardController::RefillBoard() {
    for (int column = 0; column < board->columnCount; ++column) {
        // Counts the new pieces of this column. The lowest gap takes index 0 and so the lowest
        // starting height, which lets the pieces come down in the order of their cells.
        int spawnIndex = 0;
        for (int row = board->rowCount - 1; row >= 0; --row) {
            const Ref<Cell>& cell = board->At(row, column);
            if (cell->IsEmpty()) {
                RefillTargetCell(cell, spawnIndex++);
            }
        }
    }
}

void BoardController::RefillTargetCell(const Ref<Cell>& cell, int spawnIndex) {
    const Ref<Unit> unit = unitSpawner->GetRandomUnitFromColumnBasedStack(cell->Column());
    // With no piece to hand out, the cell simply stays empty.
    if (!unit) {
        return;
    }
    const float index = static_cast<float>(spawnIndex);
    // With cells of 1.2, the first three pieces start 6, 7.5 and 9 units above the top cell.
    const float height = board->CellSize() * (REFILL_START_CELLS + index + REFILL_GAP * index);
    unit->node->SetPosition(board->GetSpawnPosition(cell->Column()) + Vec2(0, height));
    cell->SetUnit(unit);
    tasks.push_back(unit->MoveToTargetCell(DropDuration()));
}

// Unit and cell are taken by value, so the coroutine holds its own references while it waits for
// the move.
Task BoardController::MoveUnit(Ref<Unit> unit, Ref<Cell> targetCell, float duration) {
    targetCell->SetUnit(unit);
    co_await unit->MoveToTargetCell(targetCell, duration);
}

// --- the spawner ----------------------------------------------------------------------------------------------------

void UnitSpawner::Describe(Fields& fields) {
    Component::Describe(fields);
}

// Turns ratios into a list to draw from: a ratio of 2 for one piece and 1 for another gives three
// entries, which are then shuffled. Drawing the list to its end therefore meets the ratios
// exactly. Entries with a ratio of 0 add nothing.
std::vector<UnitIdentity> UnitSpawner::StackOf(const std::vector<SpawnRatio>& ratios) {
    std::vector<UnitIdentity> stack;
    for (const SpawnRatio& entry : ratios) {
        for (int i = 0; i < entry.ratio; ++i) {
            stack.push_back(entry.unitIdentity);
        }
    }
    Extensions::Shuffle(stack, SPAWN_SEED);
    return stack;
}

void UnitSpawner::Initialize(const LevelData& level) {
    defaultRatios = level.defaultSpawnRatios;
    columnRatios = level.spawnRatios;
    randomStack.clear();
    columnBasedStacks.clear();
    for (const std::vector<SpawnRatio>& ratios : level.spawnRatios) {
        if (ratios.empty()) {
            // No stack at all means that the column draws from the shared default stack; the empty
            // one below means that the column has its own ratios and is filled at the first draw.
            columnBasedStacks.emplace_back(std::nullopt);
        } else {
            columnBasedStacks.emplace_back(std::vector<UnitIdentity>{});
        }
    }
}

void UnitSpawner::FillTheBoard(const Ref<Board>& value, const LevelData& level) {
    // Kept for GetUnit, which attaches new pieces to the board's node.
    board = value;
    for (int row = 0; row < board->rowCount; ++row) {
        for (int column = 0; column < board->columnCount; ++column) {
            const Ref<Cell>& cell = board->At(row, column);
            Ref<Unit> unit;
            if (cell->IsEmpty()) {
                unit = GetRandomUnitFromColumnBasedStack(column);
            } else if (cell->IsFilled()) {
                // A cell that the level marks as filled gets exactly the piece named in its data;
                // empty ones draw from the stacks, and disabled ones get none.
                unit = GetUnit(level.gridData[row][column].unitIdentity);
                if (const Ref<Booster> booster = unit.As<Booster>()) {
                    booster->Show();
                }
            }
            if (unit) {
                cell->SetUnit(unit);
                unit->MoveToTargetCell(0);
            }
        }
    }
}

// Draws the next piece of the column's own stack and rebuilds the stack when it has run out.
// Columns beyond the list, without ratios or with ratios that add up to no piece fall back to the
// default stack.
Ref<Unit> UnitSpawner::GetRandomUnitFromColumnBasedStack(int column) {
    if (column >= static_cast<int>(columnBasedStacks.size()) || !columnBasedStacks[column]) {
        return GetRandomUnitFromDefaultStack();
    }
    std::vector<UnitIdentity>& stack = *columnBasedStacks[column];
    if (stack.empty()) {
        stack = StackOf(columnRatios[column]);
        if (stack.empty()) {
            return GetRandomUnitFromDefaultStack();
        }
    }
    const UnitIdentity identity = stack.front();
    stack.erase(stack.begin());
    return GetUnit(identity);
}

Ref<Unit> UnitSpawner::GetRandomUnitFromDefaultStack() {
    if (randomStack.empty()) {
        randomStack = StackOf(defaultRatios);
        // Null tells the callers that the level defines no default pieces.
        if (randomStack.empty()) {
            return nullptr;
        }
    }
    const UnitIdentity identity = randomStack.front();
    randomStack.erase(randomStack.begin());
    return GetUnit(identity);
}

Ref<Unit> UnitSpawner::GetUnit(const UnitIdentity& identity) {
    // The catalog is asked before the pool, so an unknown identity takes no object out of the
    // pool.
    const std::shared_ptr<GameUnit> unitTemplate = GameUnitCatalog::Instance()->GetGameUnit(identity);
    if (!unitTemplate) {
        Log::Error("The piece catalog has no {} {} {} {}", EnumName(identity.type), EnumName(identity.color),
                   EnumName(identity.boosterType), identity.lives);
        return nullptr;
    }
    const Ref<Unit> unit = ObjectPoolController::Instance()->GetUnit(identity);
    if (!unit) {
        return nullptr;
    }
    if (board) {
        unit->node->SetParent(board->node);
    }
    // The object comes from a pool and is reset before the template's values are written; the
    // other way round, the reset could wipe them.
    unit->Reset();
    unit->Initialize(*unitTemplate);
    UnitsController::Instance()->AddActiveUnit(unit);
    return unit;
}

// --- taps -----------------------------------------------------------------------------------------------------------

namespace Gameplay {

void InputManager::Describe(Fields& fields) {
    BaseInputManager::Describe(fields);
    fields("clickTime", clickTime);
    fields("autoHighlightTime", autoHighlightTime);
    fields("tutorialManager", tutorialManager);
}

// Finds the cell whose square covers the world point; with cells of 1.2 it reaches 0.6 to each
// side. On a shared edge the cell that comes first by row, then column, wins.
Ref<Cell> InputManager::CellAt(Vec2 world) const {
    const Ref<BoardController>& controller = BoardController::Instance();
    if (!controller || !controller->GetBoard()) {
        return nullptr;
    }
    const Ref<Board>& board = controller->GetBoard();
    const float size = board->CellSize();
    for (int row = 0; row < board->rowCount; ++row) {
        for (int column = 0; column < board->columnCount; ++column) {
            const Ref<Cell>& cell = board->At(row, column);
            const Vec2 delta = world - cell->node->Position();
            if (!cell->IsDisabled() && std::abs(delta.x) <= size / 2 && std::abs(delta.y) <= size / 2) {
                return cell;
            }
        }
    }
    return nullptr;
}

void InputManager::Update() {
    if (!IsActive()) {
        return;
    }
    const bool guided = tutorialManager && tutorialManager->IsActive();
    // While the tutorial guides the player, the idle time does not grow, so no automatic hint cuts
    // in.
    if (!guided) {
        inputTimer += Time::Delta();
    }
    const Ref<GameManager> game = GameManager::Instance();
    if (!game) {
        return;
    }
    if (Input::TouchBegan() && game->State() == Common::GameState::Playing) {
        const Ref<Cell> cell = CellAt(Camera::ScreenToWorld(Input::Position()));
        if (cell && cell->GetUnit()) {
            const Ref<Unit> unit = cell->GetUnit();
            // A guided tap has to hit a piece that the tutorial allows; others are ignored.
            if (!guided || tutorialManager->CheckIfUnitIsHighlighted(unit)) {
                if (unit->GetUnitIdentity().type == UnitType::Block) {
                    UnitsController::Instance()->CheckNeighbours(unit, true);
                } else if (const Ref<Booster> booster = unit.As<Booster>()) {
                    UnitsController::Instance()->PopBooster(booster);
                }
            }
            if (!guided) {
                onClickTimer = 0;
                isOnClickTimerActive = true;
            }
        }
    }
    // Follows the touch from its start to its release. While it is held the idle time stays at 0,
    // and a press longer than clickTime, such as 0.3 against the default 0.2 seconds, takes the
    // hint down on release.
    if (isOnClickTimerActive) {
        if (Input::TouchHeld()) {
            onClickTimer += Time::Delta();
            inputTimer = 0;
        } else if (Input::TouchEnded() || !Input::CurrentTouch()) {
            isOnClickTimerActive = false;
            if (onClickTimer > clickTime) {
                onClickTimer = 0;
                if (tutorialManager) {
                    tutorialManager->HideHighlightUnits();
                }
            }
        }
    }
    if (inputTimer >= autoHighlightTime && game->State() == Common::GameState::Playing) {
        if (tutorialManager && !UnitsController::Instance()->UnitsOnBoard().empty()) {
            tutorialManager->ShowHighlightUnits();
        }
        // Restarts the wait even if there was nothing to highlight, so the next attempt comes a
        // full interval later.
        inputTimer = 0;
    }
}

} // namespace Gameplay

} // namespace MiniGames::Match3
