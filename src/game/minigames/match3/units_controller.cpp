#include "game/minigames/match3/units_controller.h"

#include "engine/animation/tween.h"
#include "engine/core/frame_loop.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/collections.h"
#include "game/foundation/signals.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/minigames/match3/game_manager.h"

#include <algorithm>
#include <cmath>

REGISTER_TYPE(MiniGames::Match3::UnitsController);
REGISTER_TYPE(MiniGames::Match3::UnitGroupController);

namespace MiniGames::Match3 {

using Common::GameState;
namespace Match3Signals = Signals::MiniGames::Match3;

namespace {

constexpr int SHUFFLE_SEED = 0;
constexpr float SHUFFLE_SECONDS = 0.45f;
constexpr float MERGE_SECONDS = 0.25f;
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

BoosterType MergedType(BoosterType type) {
    switch (type) {
    case BoosterType::HorizontalRocket:
        return BoosterType::CrossRocket;
    case BoosterType::CrossRocket:
        return BoosterType::Bomb;
    default:
        return BoosterType::None;
    }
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
    if (std::ranges::find(allActiveUnits, unit) == allActiveUnits.end()) {
        allActiveUnits.push_back(unit);
    }
}

void UnitsController::RemoveActiveUnit(const Ref<Unit>& unit) {
    std::erase(allActiveUnits, unit);
}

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

void UnitsController::AddToFill(const Ref<Unit>& unit, bool matches) {
    std::vector<Ref<Unit>>& list = matches ? checkList : neighbourList;
    if (std::ranges::find(list, unit) == list.end()) {
        list.push_back(unit);
    }
}

bool UnitsController::AreAllTasksSucceeded() const {
    return std::ranges::all_of(tasks, [](const Task& task) { return task.IsDone(); });
}

bool UnitsController::CheckIfBoardHasAnyBoosters() const {
    return std::ranges::any_of(allActiveUnits,
                               [](const Ref<Unit>& unit) { return unit->HoldsCell() && unit.As<Booster>(); });
}

// --- a tapped group -------------------------------------------------------------------------------------------------

Task UnitsController::CheckNeighbours(Ref<Unit> unit, bool popCheckedUnits) {
    Reset();
    const Ref<Cell> targetCell = unit->GetCell();
    checkList.push_back(unit);
    const UnitIdentity identity = unit->GetUnitIdentity();
    for (checkIndex = 0; checkIndex < static_cast<int>(checkList.size()); ++checkIndex) {
        checkList[checkIndex]->CheckNeighbours(identity);
    }
    if (!popCheckedUnits) {
        co_return;
    }
    const std::vector<Ref<Unit>> group = checkList;
    const std::vector<Ref<Unit>> neighbours = neighbourList;
    const int count = static_cast<int>(group.size());
    if (count < 2 || !targetCell) {
        co_return;
    }
    ChangeState(GameState::AnimationOnPlay);
    const bool makesBooster = count >= BIG_GROUP;
    if (makesBooster) {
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
        if (const auto* colored = dynamic_cast<IColored*>(neighbour.Get());
            colored && colored->GetUnitColor() != groupColor) {
            continue;
        }
        neighbour->SetCheckState(true);
        neighbour->Pop(true);
    }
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
        const float seconds = std::clamp(std::sqrt(Length(way)), 0.1f, 0.2f);
        Tween move = Tween::Move(effect, target, seconds)
                         .SetEase(Ease::Linear)
                         .OnUpdate([effect] { effect->SetLocalScale(Vec2(1, 0.65f)); })
                         .OnComplete([effect] { Destroy(effect); });
        tasks.push_back(move.Await());
        effect->SetLocalRotation(std::atan2(way.y, way.x) * 180 / 3.14159265f);
    }
    const Ref<Node> flash = Instantiate("minigames/match3/fx/booster_made", node);
    flash->SetPosition(target);
    if (const Ref<ParticleSystem> particles = flash->Get<ParticleSystem>()) {
        particles->Settings().stopAction = ParticleStopAction::Destroy;
        particles->Play();
    }
}

Task UnitsController::CreateBooster(Ref<Cell> cell, BoosterType boosterType) {
    PlaySound(boosterType == BoosterType::Bomb          ? SoundEffectType::CreatingBomb
              : boosterType == BoosterType::CrossRocket ? SoundEffectType::CreatingCrossRocket
                                                        : SoundEffectType::CreatingRocket);
    const Ref<Unit> unit = unitSpawner->GetUnit({UnitType::Booster, UnitColor::None, boosterType, 0});
    if (!unit || !cell) {
        co_return;
    }
    if (cell->GetUnit()) {
        // Something fell in while the group flew together: the booster takes its place.
        const Ref<Unit> displaced = cell->RemoveUnit();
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
    co_await WaitUntil([this] { return AreAllTasksSucceeded(); }, Lifetime());
}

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
        if (!booster || booster->IsChecked() || MergedType(booster->Kind()) == BoosterType::None) {
            continue;
        }
        if (const Ref<Unit> other = booster->GetNeighbourBooster()) {
            booster->SetCheckState(true);
            other->SetCheckState(true);
            pairs.push_back(booster);
            pairs.push_back(other);
        }
    }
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
    const Ref<Booster> a = first->GetUnit().As<Booster>();
    const BoosterType merged = MergedType(a->Kind());
    // A vertical pair merges into its lower cell, a horizontal one into the first.
    const Ref<Cell> target = second->Row() > first->Row() ? second : first;
    const Ref<Cell> source = target == first ? second : first;
    const Ref<Unit> moving = source->GetUnit();
    co_await Tween::Move(moving->node, target->node->Position(), MERGE_SECONDS).SetEase(Ease::InBack).Await(Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    for (const Ref<Cell>& cell : {first, second}) {
        if (const Ref<Unit> unit = cell->RemoveUnit()) {
            ObjectPoolController::Instance()->ResetUnit(unit);
        }
    }
    co_await CreateBooster(target, merged);
}

// --- a stuck board --------------------------------------------------------------------------------------------------

Task UnitsController::AutoShuffle(std::vector<std::vector<Ref<Unit>>> regions) {
    ChangeState(GameState::AnimationOnPlay);
    SetBoardInput(false);
    PlaySound(SoundEffectType::Shuffle);
    std::map<UnitColor, std::vector<Ref<Unit>>> blocksByColor;
    std::vector<UnitColor> colorOrder;
    std::vector<Ref<Cell>> targets;
    for (const std::vector<Ref<Unit>>& region : regions) {
        for (const Ref<Unit>& unit : region) {
            if (!IsBlock(unit) || !unit->HoldsCell()) {
                continue;
            }
            const UnitColor color = unit->GetUnitIdentity().color;
            if (!blocksByColor.contains(color)) {
                colorOrder.push_back(color);
            }
            blocksByColor[color].push_back(unit);
            targets.push_back(unit->GetCell());
        }
    }
    for (const Ref<Cell>& cell : targets) {
        cell->RemoveUnit();
    }
    // Deal the colours in runs of two along each region so the board opens with moves.
    std::vector<Ref<Unit>> dealt;
    while (dealt.size() < targets.size()) {
        for (const UnitColor color : colorOrder) {
            std::vector<Ref<Unit>>& left = blocksByColor[color];
            for (int i = 0; i < 2 && !left.empty(); ++i) {
                dealt.push_back(left.back());
                left.pop_back();
            }
        }
    }
    std::vector<Task> shuffleTasks;
    for (size_t i = 0; i < targets.size(); ++i) {
        shuffleTasks.push_back(BoardController::Instance()->MoveUnit(dealt[i], targets[i], SHUFFLE_SECONDS));
    }
    co_await WhenAll(std::move(shuffleTasks));
    if (!IsAlive()) {
        co_return;
    }
    SetBoardInput(true);
    if (GameManager* game = Manager()) {
        game->CheckGameStatus(true);
    }
}

// --- the win sequence of a board that opens a level ----------------------------------------------------------------

Task UnitsController::ShiftExistingUnitsAsync() {
    tasks.clear();
    const Ref<BoardController>& board = BoardController::Instance();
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

void UnitsController::CreateBoosterCombos(Vec2 /*startPosition*/) {
    const Ref<::UnitsController> level = ::UnitsController::Instance();
    const Ref<InputManager> levelInput = ::InputManager::Instance();
    const int limit = std::min(5, levelInput ? levelInput->GetMovesLeft() : 0);
    std::vector<Ref<Cell>> cells = GetSafeCells(limit);
    Extensions::Shuffle(cells, SHUFFLE_SEED);
    if (cells.empty()) {
        if (level) {
            level->allComboBoostersCreated = true;
        }
        return;
    }
    if (level) {
        level->isLateGameComboAnimationActive = true;
    }
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        Tween::DelayedCall(Ref<Object>(this), static_cast<float>(i) / static_cast<float>(count),
                           [this, cell = cells[i], last = i == count - 1] {
                               PlaySound(SoundEffectType::GameComboMovedToTarget);
                               if (const Ref<Unit> unit = cell->RemoveUnit()) {
                                   ObjectPoolController::Instance()->ResetUnit(unit);
                               }
                               CreateBooster(cell, BoosterType::HorizontalRocket);
                               if (last) {
                                   if (const Ref<::UnitsController> levelUnits = ::UnitsController::Instance()) {
                                       levelUnits->isLateGameComboAnimationActive = false;
                                       Tween::DelayedCall(levelUnits, 0.25f, [levelUnits] {
                                           levelUnits->allComboBoostersCreated = true;
                                       }).Unscaled();
                                   }
                               }
                           })
            .Unscaled();
    }
}

Task UnitsController::PopAllActiveBoostersAsync() {
    std::vector<Ref<Booster>> boosters;
    for (const Ref<Unit>& unit : UnitsOnBoard()) {
        if (const Ref<Booster> booster = unit.As<Booster>()) {
            booster->SetCheckState(true);
            boosters.push_back(booster);
        }
    }
    for (const Ref<Booster>& booster : boosters) {
        if (!booster->IsAlive() || !booster->HoldsCell()) {
            continue;
        }
        co_await PopBoosterChain(booster);
        if (!IsAlive()) {
            co_return;
        }
        co_await ShiftExistingUnitsAsync();
    }
    if (const Ref<::UnitsController> level = ::UnitsController::Instance()) {
        level->allActiveBoostersPopped = true;
    }
}

Task UnitsController::PopAllActiveUnitsAsync() {
    std::vector<Ref<Unit>> units = UnitsOnBoard();
    if (!units.empty()) {
        const Ref<Cell> reference = units.back()->GetCell();
        std::ranges::stable_sort(units, [&](const Ref<Unit>& a, const Ref<Unit>& b) {
            const auto distance = [&](const Ref<Unit>& unit) {
                const int dr = unit->GetCell()->Row() - reference->Row();
                const int dc = unit->GetCell()->Column() - reference->Column();
                return dr * dr + dc * dc;
            };
            return distance(a) < distance(b);
        });
        for (auto it = units.rbegin(); it != units.rend(); ++it) {
            if ((*it)->IsAlive() && (*it)->HoldsCell()) {
                (*it)->Pop(true);
            }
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
        activeGroups.push_back(std::move(groupQueue.back()));
        groupQueue.pop_back();
    } else {
        activeGroups.push_back(std::make_unique<UnitGroup>());
    }
    return activeGroups.back().get();
}

void UnitGroupController::CheckUnitGroup(Ref<Unit> unit) {
    UnitGroup* group = unit->ResetGroup();
    if (!group) {
        return;
    }
    for (const Ref<Unit>& member : group->units) {
        member->ResetGroup();
    }
    group->units.clear();
    const auto found = std::ranges::find_if(
        activeGroups, [group](const std::unique_ptr<UnitGroup>& each) { return each.get() == group; });
    if (found != activeGroups.end()) {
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
            if (!cell->IsFilled() || !IsBlock(cell->GetUnit()) || cell->GetUnit()->GetGroup()) {
                continue;
            }
            units->CheckNeighbours(cell->GetUnit(), false);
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
    if (!units->CheckIfBoardHasAnyBoosters() && activeGroups.empty()) {
        units->AutoShuffle(GetEmptyGroups());
    }
}

bool UnitGroupController::IsCellCandidateForGroup(const Ref<Cell>& cell) {
    if (!cell || checkedCells.contains(cell.Get())) {
        return false;
    }
    checkedCells.insert(cell.Get());
    return cell->IsFilled() && IsBlock(cell->GetUnit());
}

void UnitGroupController::SearchForNeighbors(const Ref<Cell>& cell, std::vector<Ref<Unit>>& region,
                                             bool checkIfCandidate) {
    if (checkIfCandidate && !IsCellCandidateForGroup(cell)) {
        return;
    }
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
    std::ranges::stable_sort(regions, [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return regions;
}

} // namespace MiniGames::Match3
