/*
 * Carries out what happens to the pieces between moves: groups and booster chains pop,
 * neighbouring boosters merge when a turn completes, and a stuck board is dealt anew. A tap's pops
 * and the merges end in OnPopOperationCompleted; a turn without a merge asks for the game's status
 * instead. The group controller dissolves groups on pop and shift signals and rebuilds them when
 * the state becomes Playing. Fills and chains share checkList, neighbourList and tasks, and each
 * starts by clearing them, so they must not overlap. Names after :: belong to the main game.
 */
#include "game/minigames/match3/units_controller.h"

#include "engine/animation/tween.h"
#include "engine/core/frame_loop.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/collections.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/minigames/match3/game_manager.h"

#include <algorithm>
#include <cmath>

REGISTER_TYPE(MiniGames::Match3::UnitsController);
REGISTER_TYPE(MiniGames::Match3::UnitGroupController);

namespace MiniGames::Match3 {

using Common::GameState;
namespace Match3Signals = Signals::MiniGames::Match3;

namespace {

// With a fixed seed, the same list of cells is put in the same order on each run.
constexpr int SHUFFLE_SEED = 0;
/// The most rockets the win sequence makes from moves left.
constexpr int COMBO_LIMIT = 5;
constexpr float COMBO_FLIGHT_SECONDS = 0.5f;
constexpr float COMBO_SETTLE_SECONDS = 0.25f;
constexpr float SHUFFLE_SECONDS = 0.5f;
constexpr int SHUFFLE_SETTLE_MS = 100;
/// Blocks of one colour dealt side by side.
constexpr size_t SHUFFLE_RUN = 2;
constexpr float MERGE_SECONDS = 0.3f;
/// Two boosters that merge squash, then stretch, as they slide together.
constexpr Vec2 MERGE_SQUASH{0.25f, -0.25f};
// Both amounts are added to the current scale: a piece at (1, 1) squashes to (1.25, 0.75) and
// stretches to (0.6, 1.4).
constexpr Vec2 MERGE_STRETCH{-0.4f, 0.4f};
constexpr float MERGE_SQUASH_SECONDS = 0.1f;
// The squash goes there and back in 2 x 0.1 s, so the stretch begins just as it ends.
constexpr float MERGE_STRETCH_DELAY = 0.2f;
// From this size on a group leaves a booster behind: 3 blocks simply pop, 4 merge into a rocket.
constexpr int BIG_GROUP = 4;

GameManager* Manager() {
    return GameManager::Instance().Get();
}

void ChangeState(GameState state) {
    if (GameManager* game = Manager()) {
        game->ChangeGameState(state);
    }
}

bool IsBlock(const Ref<Unit>& unit) {
    return unit && unit->GetUnitIdentity().type == UnitType::Block;
}

void SetBoardInput(bool active) {
    if (GameManager* game = Manager(); game && game->InputManager()) {
        game->InputManager()->SetActive(active);
    }
    CommonSignals::SetInputState(active);
}

} // namespace

void UnitsController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("unitSpawner", unitSpawner);
    fields("jumpCurve", jumpCurve);
}

void UnitsController::OnEnable() {
    Match3Signals::Signal::OnTurnCompleted.Subscribe(this, &UnitsController::MergeNeighbourBoosters);
}

void UnitsController::OnDisable() {
    Match3Signals::Signal::OnTurnCompleted.Unsubscribe(this);
}

void UnitsController::AddActiveUnit(const Ref<Unit>& unit) {
    // A piece is listed once however often it is reported, or UnitsOnBoard would hand it out
    // twice.
    if (std::ranges::find(allActiveUnits, unit) == allActiveUnits.end()) {
        allActiveUnits.push_back(unit);
    }
}

void UnitsController::RemoveActiveUnit(const Ref<Unit>& unit) {
    std::erase(allActiveUnits, unit);
}

// The result is a list of its own, so a caller can pop or reset pieces while walking it, even if
// allActiveUnits changes meanwhile.
std::vector<Ref<Unit>> UnitsController::UnitsOnBoard() const {
    std::vector<Ref<Unit>> units;
    for (const Ref<Unit>& unit : allActiveUnits) {
        if (unit->HoldsCell()) {
            units.push_back(unit);
        }
    }
    return units;
}

void UnitsController::Reset() {
    tasks.clear();
    checkList.clear();
    neighbourList.clear();
    checkIndex = -1;
}

// Sorts a piece met by the fill: a match joins checkList and is visited in its turn, another piece
// goes to neighbourList and ends the fill there. The search for duplicates is what makes the fill
// finish, since two matching neighbours would otherwise keep adding each other.
void UnitsController::AddToFill(const Ref<Unit>& unit, bool matches) {
    std::vector<Ref<Unit>>& list = matches ? checkList : neighbourList;
    if (std::ranges::find(list, unit) == list.end()) {
        list.push_back(unit);
    }
}

bool UnitsController::AreAllTasksSucceeded() const {
    // An empty list counts as done, because all_of is true when there is nothing to test.
    return std::ranges::all_of(tasks, [](const Task& task) { return task.IsDone(); });
}

bool UnitsController::CheckIfBoardHasAnyBoosters() const {
    return std::ranges::any_of(allActiveUnits,
                               [](const Ref<Unit>& unit) { return unit->HoldsCell() && unit.As<Booster>(); });
}

// --- a tapped group -------------------------------------------------------------------------------------------------

Task UnitsController::CheckNeighbours(Ref<Unit> unit, bool popCheckedUnits) {
    Reset();
    // The cell is noted before the pops, as the booster needs it later, when the tapped piece may
    // have left it.
    const Ref<Cell> targetCell = unit->GetCell();
    checkList.push_back(unit);
    const UnitIdentity identity = unit->GetUnitIdentity();
    // The list grows while it is walked, so the loop goes by index and reads the size anew each
    // time; an iterator would not survive the growth. When the index reaches the end, the whole
    // connected group has been found.
    for (checkIndex = 0; checkIndex < static_cast<int>(checkList.size()); ++checkIndex) {
        checkList[checkIndex]->CheckNeighbours(identity);
    }
    // Without popping, the fill ends here before any wait, and CheckGroups relies on that when it
    // reads CheckList right after the call.
    if (!popCheckedUnits) {
        co_return;
    }
    // The pops work on copies, since checkList and neighbourList are shared and may be cleared or
    // extended by another fill while the pieces go.
    const std::vector<Ref<Unit>> group = checkList;
    const std::vector<Ref<Unit>> neighbours = neighbourList;
    const int count = static_cast<int>(group.size());
    // A single block is no move: the call ends without a change of state and without a signal.
    if (count < 2 || !targetCell) {
        co_return;
    }
    ChangeState(GameState::AnimationOnPlay);
    const bool makesBooster = count >= BIG_GROUP;
    if (makesBooster) {
        // MergeBlocks empties tasks before it adds its flights, so it has to run before anything
        // else puts a task in there. It also reads the blocks' positions while they still stand in
        // their cells.
        MergeBlocks(group, targetCell);
    }
    for (const Ref<Unit>& member : group) {
        if (member->IsReadyToPop()) {
            member->SetCheckState(true);
            member->Pop(!makesBooster);
        }
    }
    const UnitColor groupColor = identity.color;
    for (const Ref<Unit>& neighbour : neighbours) {
        if (!neighbour->IsReadyToPop() || !dynamic_cast<IAffectedByNeighbour*>(neighbour.Get())) {
            continue;
        }
        // A neighbour that has a colour goes only with a group of that colour: beside a red group
        // a blue one stays. A neighbour without the IColored interface goes with a group of
        // whatever colour.
        if (const auto* colored = dynamic_cast<IColored*>(neighbour.Get());
            colored && colored->GetUnitColor() != groupColor) {
            continue;
        }
        neighbour->SetCheckState(true);
        neighbour->Pop(true);
    }
    // The booster must wait for the streaks to arrive. The clear afterwards leaves tasks in a
    // known state, which a moved-from vector does not promise.
    co_await WhenAll(std::move(tasks));
    tasks.clear();
    if (!IsAlive()) {
        co_return;
    }
    if (makesBooster) {
        CreateBooster(targetCell, BoosterType::HorizontalRocket);
    }
    Match3Signals::Signal::OnPopOperationCompleted();
}

// The blocks themselves do not travel: each gets a streak at its place that flies to the target
// and destroys itself on arrival. The flights go into tasks, where CheckNeighbours waits for them.
void UnitsController::MergeBlocks(const std::vector<Ref<Unit>>& units, const Ref<Cell>& targetCell) {
    tasks.clear();
    const Vec2 target = targetCell->node->Position();
    for (const Ref<Unit>& unit : units) {
        const std::shared_ptr<GameUnit> unitTemplate =
            GameUnitCatalog::Instance()->GetGameUnit(unit->GetUnitIdentity());
        const Ref<Node> effect = Instantiate("minigames/match3/merge_streak", node);
        effect->SetPosition(unit->node->Position());
        effect->SetLocalScale(Vec2(1, 1));
        if (const Ref<SpriteRenderer> renderer = effect->Get<SpriteRenderer>(); renderer && unitTemplate) {
            renderer->SetSprite(unitTemplate->blurredSprite ? unitTemplate->blurredSprite : unitTemplate->mainSprite);
        }
        const Vec2 way = target - unit->node->Position();
        // The root of the distance is held between 0.1 and 0.2 s. The tapped block has distance 0
        // and takes 0.1 s; a block one unit away would take 1 s and is cut to 0.2 s, so the
        // streaks arrive nearly together.
        const float seconds = std::clamp(std::sqrt(Length(way)), 0.1f, 0.2f);
        Tween move = Tween::Move(effect, target, seconds)
                         .SetEase(Ease::Linear)
                         .OnUpdate([effect] { effect->SetLocalScale(Vec2(1, 0.65f)); })
                         .OnComplete([effect] { Destroy(effect); });
        tasks.push_back(move.Await());
        // The streak's x axis is turned along its way, in degrees: a flight straight down, way (0,
        // -1), gives -90. The flattening to 0.65 in y therefore makes it thinner across its path.
        effect->SetLocalRotation(std::atan2(way.y, way.x) * 180 / 3.14159265f);
    }
    const Ref<Node> flash = Instantiate("minigames/match3/fx/booster_made", node);
    flash->SetPosition(target);
    if (const Ref<ParticleSystem> particles = flash->Get<ParticleSystem>()) {
        // The flash removes itself once its particles have stopped, so no one needs to keep track
        // of it.
        particles->Settings().stopAction = ParticleStopAction::Destroy;
        particles->Play();
    }
}

// There is no wait in here, so callers start it without awaiting it. If the spawner yields no
// piece or the cell is null, the board stays as it is.
Task UnitsController::CreateBooster(Ref<Cell> cell, BoosterType boosterType) {
    PlaySound(SoundEffectType::CreatingRocket);
    const Ref<Unit> unit = unitSpawner->GetUnit({UnitType::Booster, UnitColor::None, boosterType, 0});
    if (!unit || !cell) {
        co_return;
    }
    if (cell->GetUnit()) {
        // Something fell in while the group flew together: the booster takes its place.
        const Ref<Unit> displaced = cell->RemoveUnit();
        // The shift signal makes the group controller dissolve the displaced piece's group, so
        // that the piece does not take a group along into the pool.
        Match3Signals::Signal::OnAnyUnitShifted(displaced);
        ObjectPoolController::Instance()->ResetUnit(displaced);
    }
    cell->SetUnit(unit);
    unit->MoveToTargetCell(0);
    if (const Ref<Booster> booster = unit.As<Booster>()) {
        booster->Show();
    }
}

// --- boosters -------------------------------------------------------------------------------------------------------

Task UnitsController::PopBoosterChain(Ref<Booster> booster) {
    Reset();
    booster->SetCheckState(true);
    tasks.push_back(booster->Pop(true));
    // The list is tested again and again instead of being handed to WhenAll, so tasks that join it
    // during the chain are waited for as well.
    co_await WaitUntil([this] { return AreAllTasksSucceeded(); }, Lifetime());
}

// The tapped booster's version of the chain: it changes the state first and signals the end.
// PopAllActiveBoostersAsync uses the bare chain, since in the win sequence neither is wanted
// between two boosters.
Task UnitsController::PopBooster(Ref<Booster> booster) {
    ChangeState(GameState::AnimationOnPlay);
    co_await PopBoosterChain(booster);
    if (!IsAlive()) {
        co_return;
    }
    tasks.clear();
    Match3Signals::Signal::OnPopOperationCompleted();
}

void UnitsController::MergeNeighbourBoosters() {
    std::vector<Ref<Unit>> pairs;
    for (const Ref<Unit>& unit : UnitsOnBoard()) {
        const Ref<Booster> booster = unit.As<Booster>();
        // The check state marks a booster as taken: when A has claimed its neighbour B, the loop
        // passes over B later instead of starting a second merge from it. A bomb does not start a
        // merge.
        if (!booster || booster->IsChecked() || booster->Kind() == BoosterType::Bomb) {
            continue;
        }
        if (const Ref<Unit> other = booster->GetNeighbourBooster()) {
            booster->SetCheckState(true);
            other->SetCheckState(true);
            pairs.push_back(booster);
            pairs.push_back(other);
        }
    }
    // Nothing to merge means the turn is really over, so the status is checked here. Otherwise
    // RunMergePairs signals a finished pop operation once all merges are done.
    if (pairs.empty()) {
        if (GameManager* game = Manager()) {
            game->CheckGameStatus(true);
        }
        return;
    }
    RunMergePairs(std::move(pairs));
}

Task UnitsController::RunMergePairs(std::vector<Ref<Unit>> pairs) {
    std::vector<Task> merges;
    // The list is flat, two entries to a pair: with four boosters, 0 merges with 1 and 2 with 3.
    // All pairs move at the same time and are awaited together.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        merges.push_back(MergeBoosters(pairs[i]->GetCell(), pairs[i + 1]->GetCell()));
    }
    co_await WhenAll(std::move(merges));
    if (!IsAlive()) {
        co_return;
    }
    Match3Signals::Signal::OnPopOperationCompleted();
}

Task UnitsController::MergeBoosters(Ref<Cell> first, Ref<Cell> second) {
    if (!first || !second || !first->GetUnit() || !second->GetUnit()) {
        co_return;
    }
    // The first piece decides the result: a horizontal rocket makes a cross rocket, and another
    // kind makes a bomb. The kind has to be read now, before the pieces return to the pool.
    const BoosterType merged = first->GetUnit().As<Booster>()->Kind() == BoosterType::HorizontalRocket
                                   ? BoosterType::CrossRocket
                                   : BoosterType::Bomb;
    // Rows grow downwards: a vertical pair merges into its lower cell, a horizontal one into the neighbour's.
    const Ref<Cell> target = first->Row() > second->Row() ? first : second;
    Tween lastMove;
    for (const Ref<Cell>& cell : {first, second}) {
        const Ref<Node> piece = cell->GetUnit()->node;
        // A tween still running on the piece would fight with the merge over its position and
        // scale.
        Tween::KillTarget(piece);
        Tween::Scale(piece, MERGE_SQUASH, MERGE_SQUASH_SECONDS).SetRelative().SetLoops(2, LoopType::Yoyo);
        Tween::Scale(piece, MERGE_STRETCH, MERGE_SQUASH_SECONDS)
            .SetRelative()
            .SetLoops(2, LoopType::Yoyo)
            .SetDelay(MERGE_STRETCH_DELAY);
        lastMove = Tween::Move(piece, target->node->Position(), MERGE_SECONDS).SetEase(Ease::OutBack);
    }
    // Both slides start together and last equally long, so waiting for the last one covers both.
    co_await lastMove.Await(Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    // Both cells are emptied before the new booster is made, so CreateBooster finds the target
    // free and has nothing to displace.
    for (const Ref<Cell>& cell : {first, second}) {
        if (const Ref<Unit> unit = cell->RemoveUnit()) {
            ObjectPoolController::Instance()->ResetUnit(unit);
        }
    }
    CreateBooster(target, merged);
}

// --- a stuck board --------------------------------------------------------------------------------------------------

Task UnitsController::AutoShuffle(std::vector<std::vector<Ref<Unit>>> regions) {
    ChangeState(GameState::AnimationOnPlay);
    SetBoardInput(false);
    PlaySound(SoundEffectType::Shuffle);
    // The blocks by colour, in the order the colours are first met. A popped block still flying to its goal has no
    // cell and is no longer dealt.
    std::vector<std::pair<UnitColor, std::vector<Ref<Unit>>>> blocksByColor;
    for (const Ref<Unit>& unit : UnitsOnBoard()) {
        if (!IsBlock(unit)) {
            continue;
        }
        const UnitColor color = unit->GetUnitIdentity().color;
        auto list = std::ranges::find(blocksByColor, color, &std::pair<UnitColor, std::vector<Ref<Unit>>>::first);
        if (list == blocksByColor.end()) {
            list = blocksByColor.insert(blocksByColor.end(), {color, {}});
        }
        list->second.push_back(unit);
    }
    // The cells are taken before any block moves, since a block dealt early may land in a cell that a region lists
    // later.
    std::vector<std::vector<Ref<Cell>>> targets;
    for (const std::vector<Ref<Unit>>& region : regions) {
        std::vector<Ref<Cell>>& cells = targets.emplace_back();
        for (const Ref<Unit>& unit : region) {
            if (IsBlock(unit) && unit->HoldsCell()) {
                cells.push_back(unit->GetCell());
            }
        }
    }
    for (const std::vector<Ref<Cell>>& cells : targets) {
        for (const Ref<Cell>& cell : cells) {
            cell->RemoveUnit();
        }
    }
    // Colours are dealt in runs of two along each region, so that a colour with two blocks in a region leaves a pair.
    std::vector<Task> shuffleTasks;
    UnitColor current = UnitColor::None;
    size_t run = 0;
    const auto listOf = [&blocksByColor](UnitColor color) {
        return std::ranges::find(blocksByColor, color, &std::pair<UnitColor, std::vector<Ref<Unit>>>::first);
    };
    for (const std::vector<Ref<Cell>>& cells : targets) {
        for (const Ref<Cell>& cell : cells) {
            if (blocksByColor.empty()) {
                break;
            }
            // A new colour is picked after two blocks or when the current one has run out. None
            // starts the search, as it is not among the dealt colours. Three red and two blue
            // blocks in one region, red met first, come out as red, red, blue, blue, red.
            if (run == SHUFFLE_RUN || listOf(current) == blocksByColor.end()) {
                run = 0;
                const auto pair = std::ranges::find_if(
                    blocksByColor, [](const auto& each) { return each.second.size() >= SHUFFLE_RUN; });
                // Colours that can still fill a run go first; leftover single blocks are dealt
                // when no such colour remains.
                current = pair != blocksByColor.end() ? pair->first : blocksByColor.front().first;
            }
            // The colour is looked up afresh for each cell, because erasing an emptied list moves
            // the entries behind it and makes older iterators useless.
            const auto list = listOf(current);
            const Ref<Unit> block = list->second.front();
            list->second.erase(list->second.begin());
            if (list->second.empty()) {
                blocksByColor.erase(list);
            }
            shuffleTasks.push_back(BoardController::Instance()->MoveUnit(block, cell, SHUFFLE_SECONDS));
            ++run;
        }
        // A run does not count across regions, whose cells do not touch. With two red and three
        // blue blocks, regions of 3 and 2 cells get red, red, blue and then blue, blue: the second
        // region still receives a full pair.
        run = 0;
    }
    co_await WhenAll(std::move(shuffleTasks));
    co_await Delay(SHUFFLE_SETTLE_MS, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    // Input was shut for the whole deal and opens only when the blocks have settled. New groups
    // are searched for at the next change to Playing.
    SetBoardInput(true);
    if (GameManager* game = Manager()) {
        game->CheckGameStatus(true);
    }
}

// --- the win sequence of a board that opens a level ----------------------------------------------------------------

Task UnitsController::ShiftExistingUnitsAsync() {
    tasks.clear();
    const Ref<BoardController>& board = BoardController::Instance();
    // The board collects the falls in its own list. It is emptied before, so that only this shift
    // is awaited, and after, because its content is unspecified once moved from.
    board->tasks.clear();
    board->ShiftExistingUnits();
    co_await WhenAll(std::move(board->tasks));
    board->tasks.clear();
}

std::vector<Ref<Cell>> UnitsController::GetSafeCells(int limit) const {
    std::vector<Ref<Cell>> cells;
    for (const Ref<Unit>& unit : UnitsOnBoard()) {
        if (!IsBlock(unit)) {
            continue;
        }
        const Ref<Cell> cell = unit->GetCell();
        // One cell a row: the rockets made here are horizontal, so two in the same row would share
        // their line. With a limit of 3, blocks met in rows 2, 2, 5, 7 and 8 give the cells in
        // rows 2, 5 and 7.
        if (std::ranges::any_of(cells, [&](const Ref<Cell>& each) { return each->Row() == cell->Row(); })) {
            continue;
        }
        cells.push_back(cell);
        if (static_cast<int>(cells.size()) == limit) {
            break;
        }
    }
    return cells;
}

void UnitsController::CreateBoosterCombos(Vec2 startPosition) {
    const Ref<::UnitsController> level = ::UnitsController::Instance();
    const Ref<InputManager> levelInput = ::InputManager::Instance();
    // With 8 moves left the limit is 5, with 3 it is 3.
    const int limit = std::min(COMBO_LIMIT, levelInput ? levelInput->GetMovesLeft() : 0);
    std::vector<Ref<Cell>> cells = GetSafeCells(limit);
    Extensions::Shuffle(cells, SHUFFLE_SEED);
    if (cells.empty()) {
        if (level) {
            // With no rocket to send, the flag that the last arrival would set is set at once.
            level->allComboBoostersCreated = true;
        }
        return;
    }
    if (const Ref<::GameManager>& game = ::GameManager::Instance()) {
        game->SetGameStatus(GameStatus::GameComboAnimationPlaying);
    }
    if (level) {
        level->isLateGameComboAnimationActive = true;
    }
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        // The launches are spread over less than a second: four cells start at 0, 0.25, 0.5 and
        // 0.75 s. The cell and the last mark are captured by value, since the list is gone when
        // the calls run.
        Tween::DelayedCall(Ref<Object>(this), static_cast<float>(i) / static_cast<float>(count),
                           [this, startPosition, cell = cells[i], last = i == count - 1] {
                               SendComboBooster(startPosition, cell, last);
                           })
            .Unscaled();
    }
}

void UnitsController::SendComboBooster(Vec2 startPosition, const Ref<Cell>& cell, bool isLast) {
    PlaySound(SoundEffectType::GameComboMovedToTarget);
    const Ref<ParticleSystem> effect =
        ::ObjectPoolController::Instance()->GetParticleEffect(::ObjectType::BoosterComboParticle, startPosition);
    // The block stays in its cell during the flight and is exchanged only on arrival, so the cell
    // does not stand empty meanwhile.
    Tween::Path(effect->node, Extensions::GetCurvedPath(startPosition, cell->node->Position()), COMBO_FLIGHT_SECONDS)
        .OnComplete(this, [this, effect, cell, isLast] {
            effect->Stop();
            if (const Ref<Unit> unit = cell->RemoveUnit()) {
                ObjectPoolController::Instance()->ResetUnit(unit);
            }
            CreateBooster(cell, BoosterType::HorizontalRocket);
            const Ref<::UnitsController> level = ::UnitsController::Instance();
            // The last rocket has the longest delay and the same flight time as the others, so its
            // arrival ends the animation. With four cells at normal speed it leaves at 0.75 s,
            // lands at 1.25 s, and the boosters count as created at 1.5 s.
            if (!isLast || !level) {
                return;
            }
            level->isLateGameComboAnimationActive = false;
            Tween::DelayedCall(level, COMBO_SETTLE_SECONDS, [level] {
                level->allComboBoostersCreated = true;
            }).Unscaled();
        });
}

Task UnitsController::PopAllActiveBoostersAsync() {
    const Ref<::UnitsController> level = ::UnitsController::Instance();
    if (level) {
        level->turningGoldCount = 0;
    }
    if (const Ref<::GameManager>& game = ::GameManager::Instance()) {
        game->SetGameStatus(GameStatus::PopAllUnits);
    }
    std::vector<Ref<Booster>> boosters;
    for (const Ref<Unit>& unit : UnitsOnBoard()) {
        if (const Ref<Booster> booster = unit.As<Booster>()) {
            // Claimed, so that no explosion pops it out of turn.
            booster->SetCheckState(true);
            boosters.push_back(booster);
        }
    }
    for (const Ref<Booster>& booster : boosters) {
        // An earlier blast or shift may have removed this booster since the list was made.
        if (!booster->IsAlive() || !booster->HoldsCell()) {
            continue;
        }
        // Place and kind are read before the pop, as the reward needs them when the booster has
        // already left the board.
        const Vec2 position = booster->node->Position();
        const ::BoosterType global = booster->GetGlobalUnitIdentity().boosterType;
        co_await PopBoosterChain(booster);
        if (!IsAlive()) {
            co_return;
        }
        const Ref<::GameManager>& game = ::GameManager::Instance();
        // The status is asked again after the wait: if the main game has moved on from PopAllUnits
        // meanwhile, no reward is shown.
        if (game && game->IsGameStatusMatch(GameStatus::PopAllUnits) && game->gameUIController) {
            game->gameUIController->PlayBoosterPopRewardAnimation(global, position);
        }
        // The pieces fall before the next booster goes off, so each blast meets a closed-up board.
        co_await ShiftExistingUnitsAsync();
    }
    // Set also when the board held no boosters, so the flag does not depend on there being
    // something to pop.
    if (level) {
        level->allActiveBoostersPopped = true;
    }
}

Task UnitsController::PopAllActiveUnitsAsync() {
    std::vector<Ref<Unit>> units = UnitsOnBoard();
    if (!units.empty()) {
        const Ref<Cell> reference = units.back()->GetCell();
        // Sorted by squared distance from the last listed piece, which is enough for an order and
        // needs no root: two rows and one column away gives 4 + 1 = 5.
        std::ranges::stable_sort(units, [&](const Ref<Unit>& a, const Ref<Unit>& b) {
            const auto distance = [&](const Ref<Unit>& unit) {
                const int dr = unit->GetCell()->Row() - reference->Row();
                const int dc = unit->GetCell()->Column() - reference->Column();
                return dr * dr + dc * dc;
            };
            return distance(a) < distance(b);
        });
        // Walked backwards, so the farthest piece pops first and the reference piece is among the
        // last. Distances 0, 1 and 5 pop as 5, 1, 0.
        for (auto it = units.rbegin(); it != units.rend(); ++it) {
            if ((*it)->IsAlive() && (*it)->HoldsCell()) {
                (*it)->Pop(true);
            }
            // The pops overlap: only 10 ms lie between two starts, so 50 pieces take about half a
            // second, and the flag below does not wait for their animations to finish.
            co_await Delay(10, Lifetime());
            if (!IsAlive()) {
                co_return;
            }
        }
    }
    if (const Ref<::UnitsController> level = ::UnitsController::Instance()) {
        level->allActiveUnitsPopped = true;
    }
}

// --- groups ---------------------------------------------------------------------------------------------------------

void UnitGroupController::OnEnable() {
    // A piece that pops or shifts breaks up its group at once, while new groups are formed only on
    // the change to Playing, when the board is at rest.
    Match3Signals::Signal::OnAnyUnitPopped.Subscribe(this, &UnitGroupController::CheckUnitGroup);
    Match3Signals::Signal::OnAnyUnitShifted.Subscribe(this, &UnitGroupController::CheckUnitGroup);
    Signals::MiniGames::Signal::OnGameStateChanged.Subscribe(this, &UnitGroupController::CheckGroups);
}

void UnitGroupController::OnDisable() {
    Match3Signals::Signal::OnAnyUnitPopped.Unsubscribe(this);
    Match3Signals::Signal::OnAnyUnitShifted.Unsubscribe(this);
    Signals::MiniGames::Signal::OnGameStateChanged.Unsubscribe(this);
}

void UnitGroupController::Reset() {
    // The pieces point to their groups without owning them, so they must let go before the groups
    // are destroyed.
    for (const std::unique_ptr<UnitGroup>& group : activeGroups) {
        for (const Ref<Unit>& unit : group->units) {
            unit->ResetGroup();
        }
    }
    activeGroups.clear();
    groupQueue.clear();
}

UnitGroupController::UnitGroup* UnitGroupController::GetGroup() {
    if (!groupQueue.empty()) {
        // Dissolved groups are used again before new ones are made. The vector holds pointers, so
        // the group returned here keeps its address when activeGroups grows or shrinks.
        activeGroups.push_back(std::move(groupQueue.back()));
        groupQueue.pop_back();
    } else {
        activeGroups.push_back(std::make_unique<UnitGroup>());
    }
    return activeGroups.back().get();
}

void UnitGroupController::CheckUnitGroup(Ref<Unit> unit) {
    // ResetGroup hands back the group the piece was in. When a whole group pops, the first signal
    // dissolves it and the signals of the other members find none and return here.
    UnitGroup* group = unit->ResetGroup();
    if (!group) {
        return;
    }
    // The whole group goes, not just this piece, since its loss may split the rest. The remaining
    // blocks are without a group until CheckGroups finds them again.
    for (const Ref<Unit>& member : group->units) {
        member->ResetGroup();
    }
    group->units.clear();
    const auto found = std::ranges::find_if(
        activeGroups, [group](const std::unique_ptr<UnitGroup>& each) { return each.get() == group; });
    if (found != activeGroups.end()) {
        // Moved to the queue before the empty slot is erased; CheckGroups takes an empty
        // activeGroups to mean that no move is left.
        groupQueue.push_back(std::move(*found));
        activeGroups.erase(found);
    }
}

void UnitGroupController::CheckGroups(Common::GameState state) {
    if (state != Common::GameState::Playing) {
        return;
    }
    const Ref<BoardController>& board = BoardController::Instance();
    const Ref<UnitsController>& units = UnitsController::Instance();
    if (!board || !units || !board->GetBoard()) {
        return;
    }
    for (int row = 0; row < board->RowCount(); ++row) {
        for (int column = 0; column < board->ColumnCount(); ++column) {
            const Ref<Cell> cell = board->GetCell(row, column);
            // A block that has a group was already covered by an earlier fill or kept its group
            // from the last turn, so filling from it again would bring nothing.
            if (!cell->IsFilled() || !IsBlock(cell->GetUnit()) || cell->GetUnit()->GetGroup()) {
                continue;
            }
            units->CheckNeighbours(cell->GetUnit(), false);
            // Copied, because the next fill clears the controller's own list.
            const std::vector<Ref<Unit>> list = units->CheckList();
            if (list.size() < 2) {
                continue;
            }
            // A block that already has a group keeps it, and the others of the fill join it.
            UnitGroup* group = nullptr;
            for (const Ref<Unit>& member : list) {
                if (member->GetGroup()) {
                    group = member->GetGroup();
                    break;
                }
            }
            // A fill can join groups that were apart. If one new block links two pairs, the first
            // pair's group stays, the second is dissolved, and its two blocks and the new one join
            // the first, which then has five.
            if (group) {
                for (const Ref<Unit>& member : list) {
                    if (member->GetGroup() && member->GetGroup() != group) {
                        CheckUnitGroup(member);
                    }
                }
            } else {
                group = GetGroup();
            }
            for (const Ref<Unit>& member : list) {
                if (member->GetGroup() != group) {
                    member->SetGroup(group);
                    group->units.push_back(member);
                }
            }
        }
    }
    // Judged only after the full scan: no pair to tap and no booster means the board is stuck.
    // AutoShuffle changes the state to AnimationOnPlay, which comes back to this method and is
    // turned away at the top.
    if (!units->CheckIfBoardHasAnyBoosters() && activeGroups.empty()) {
        units->AutoShuffle(GetEmptyGroups());
    }
}

// Asking also marks the cell, so a second question about it gets false whatever it holds. That
// keeps the search from going round in circles.
bool UnitGroupController::IsCellCandidateForGroup(const Ref<Cell>& cell) {
    if (!cell || checkedCells.contains(cell.Get())) {
        return false;
    }
    checkedCells.insert(cell.Get());
    return cell->IsFilled() && IsBlock(cell->GetUnit());
}

void UnitGroupController::SearchForNeighbors(const Ref<Cell>& cell, std::vector<Ref<Unit>>& region,
                                             bool checkIfCandidate) {
    // GetEmptyGroups has already tested and marked the starting cell, so it passes false; a second
    // test would refuse the cell and leave the region empty.
    if (checkIfCandidate && !IsCellCandidateForGroup(cell)) {
        return;
    }
    // Colour plays no part here: a region is a stretch of touching blocks, bounded by gaps, other
    // pieces and the edge.
    region.push_back(cell->GetUnit());
    const Ref<BoardController>& board = BoardController::Instance();
    SearchForNeighbors(board->GetCell(cell->Row() - 1, cell->Column()), region, true);
    SearchForNeighbors(board->GetCell(cell->Row() + 1, cell->Column()), region, true);
    SearchForNeighbors(board->GetCell(cell->Row(), cell->Column() - 1), region, true);
    SearchForNeighbors(board->GetCell(cell->Row(), cell->Column() + 1), region, true);
}

std::vector<std::vector<Ref<Unit>>> UnitGroupController::GetEmptyGroups() {
    std::vector<std::vector<Ref<Unit>>> regions;
    checkedCells.clear();
    const Ref<BoardController>& board = BoardController::Instance();
    for (int row = 0; row < board->RowCount(); ++row) {
        for (int column = 0; column < board->ColumnCount(); ++column) {
            const Ref<Cell> cell = board->GetCell(row, column);
            if (IsCellCandidateForGroup(cell)) {
                regions.emplace_back();
                SearchForNeighbors(cell, regions.back(), false);
            }
        }
    }
    // The largest regions are dealt first, while most colours still have pairs to give. Regions of
    // equal size keep the order in which the scan met them.
    std::ranges::stable_sort(regions, [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return regions;
}

} // namespace MiniGames::Match3
