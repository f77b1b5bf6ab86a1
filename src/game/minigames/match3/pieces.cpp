/*
 * Gives the pieces of the match-3 board their behaviour: template lookup by identity, movement
 * into cells, the flood-fill step, popping and the hint ring. A pop starts in a Pop override,
 * which plays particle and sound, may take a life or sweep nearby cells, and leads to
 * RemoveFromBoard once the piece is to go. RemoveFromBoard empties the cells, raises
 * OnAnyUnitPopped, waits for the goal listeners, runs the registered callback and hands the piece
 * to the pool, in that order. isChecked and state together decide whether a piece can be claimed,
 * so a sweep sets the flag before it starts a pop.
 */
#include "game/minigames/match3/pieces.h"

#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/haptics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/goal_bar.h"

#include <algorithm>
#include <cmath>

// Only concrete types are listed. Unit, MultiHitUnit, SingleHitUnit and Booster still have pure
// virtual methods, so no object of them can be created.
REGISTER_TYPE(MiniGames::Match3::GameUnit);
REGISTER_TYPE(MiniGames::Match3::GameUnitCatalog);
REGISTER_TYPE(MiniGames::Match3::Block);
REGISTER_TYPE(MiniGames::Match3::Jelly);
REGISTER_TYPE(MiniGames::Match3::Wood);
REGISTER_TYPE(MiniGames::Match3::Lego);
REGISTER_TYPE(MiniGames::Match3::Bush);
REGISTER_TYPE(MiniGames::Match3::Piggy);
REGISTER_TYPE(MiniGames::Match3::HorizontalRocket);
REGISTER_TYPE(MiniGames::Match3::CrossRocket);
REGISTER_TYPE(MiniGames::Match3::Bomb);
REGISTER_TYPE(MiniGames::Match3::HighlightMask);

namespace MiniGames::Match3 {

namespace Match3Signals = Signals::MiniGames::Match3;

namespace {

constexpr char CATALOG[] = "Match3UnitCatalog";
// The pause between two steps of a sweep. A Bomb with range 3 pauses twice, so its last ring is
// hit about 80 ms after its first.
constexpr float SWEEP_STEP_MS = 40;
// Flight time grows with distance: a listener 8 units away gives 8 * 0.075 = 0.6 seconds.
constexpr float GOAL_FLIGHT_SECONDS_PER_UNIT = 0.075f;
constexpr float LANDING_HOP = 0.25f;

// Returns null when there is no board. Sweeps and neighbour checks also ask for places past the
// edge, so callers test the result before using it.
Ref<Cell> CellAt(int row, int column) {
    const Ref<BoardController>& board = BoardController::Instance();
    return board ? board->GetCell(row, column) : nullptr;
}

/// The main game counts the last hit of a piece with lives as a life of its own.
::UnitIdentity MainGameIdentityWithLives(UnitType type, int lives) {
    // Lives of 0 here still stand for one more hit, which the main game writes as 1; 2 becomes 3
    // in the same way. The cast relies on both UnitType enums using equal numbers for equal kinds.
    return {static_cast<::UnitType>(type), ::UnitColor::None, ::UnitState::Unlocked, ::BoosterType::None, lives + 1};
}

/// Shows the catalog's stage of the piece's identity after its lives changed.
void ShowLivesStage(const Unit& unit, IMultipleLive& piece) {
    if (piece.Lives() < 0) {
        return;
    }
    // The identity contains the lives, so this has to run after the new value is stored. If the
    // catalog has no template for that stage, the piece keeps its present sprite.
    if (const std::shared_ptr<GameUnit> stage = GameUnitCatalog::Instance()->GetGameUnit(unit.GetUnitIdentity())) {
        piece.SetSprite(*stage);
    }
}

/// A hit that leaves lives: the piece shakes and is free to be claimed again.
void ShakeOffHit(Unit& unit) {
    // With the flag cleared, IsReadyToPop is true again for a piece at rest. Without this, later
    // sweeps would pass the piece by.
    unit.SetCheckState(false);
    // A punch cut off halfway can leave the scale away from 1, so the old tween is stopped and the
    // scale restored before the next punch starts from it.
    Tween::KillTarget(unit.node);
    unit.node->SetLocalScale(1);
    Tween::PunchScale(unit.node, Vec2(0.18f), 0.25f, 6);
}

} // namespace

// --- identities and templates ---------------------------------------------------------------------------------------

void UnitIdentity::Describe(Fields& fields) {
    fields("type", type);
    fields("color", color);
    fields("boosterType", boosterType);
    fields("lives", lives);
}

// Gives each field its own decimal places: a blue Block is 10,100,000, a HorizontalRocket booster
// 90,010,000 and a Wood with 2 lives 20,000,002. Lives of 10,000 or more would run into the digits
// of the booster type and make different identities collide.
int UnitIdentity::Hash() const {
    // Wraps like the stored 32-bit hash.
    const auto hash = static_cast<std::uint32_t>(type) * 10000000u + static_cast<std::uint32_t>(color) * 100000u +
                      static_cast<std::uint32_t>(boosterType) * 10000u + static_cast<std::uint32_t>(lives);
    return static_cast<int>(hash);
}

void GameUnit::Describe(Fields& fields) {
    fields("unitID", unitID);
    fields("unitType", unitType);
    fields("unitColor", unitColor);
    fields("boosterType", boosterType);
    fields("unitDefaultLives", unitDefaultLives);
    fields("icon", icon);
    // The one field that must be present; GetIcon falls back to it when a template has no icon.
    fields.Required("mainSprite", mainSprite);
    fields("blurredSprite", blurredSprite);
    fields("particleMainColor", particleMainColor);
    fields("globalGameUnit", globalGameUnit);
}

void GameUnitCatalog::Describe(Fields& fields) {
    fields.Required("gameUnits", gameUnits);
    // Reading replaces gameUnits, so the index made from the old list is dropped. The next
    // GetGameUnit finds it empty and builds it again.
    if (fields.IsReading()) {
        unitDictionary.clear();
    }
}

const std::shared_ptr<GameUnitCatalog>& GameUnitCatalog::Instance() {
    static const std::shared_ptr<GameUnitCatalog> catalog = Assets::Load<GameUnitCatalog>(CATALOG);
    return catalog;
}

void GameUnitCatalog::Build() const {
    for (const std::shared_ptr<GameUnit>& unit : gameUnits) {
        // emplace keeps an existing entry, so when two templates share an identity the earlier one
        // in gameUnits wins.
        unitDictionary.emplace(unit->GetUnitIdentity().Hash(), unit);
    }
}

// The index is built by the first lookup, which is why a const method may fill the mutable
// unitDictionary. An unknown identity gives null, and callers have to check for it.
std::shared_ptr<GameUnit> GameUnitCatalog::GetGameUnit(const UnitIdentity& identity) const {
    if (unitDictionary.empty()) {
        Build();
    }
    const auto found = unitDictionary.find(identity.Hash());
    return found == unitDictionary.end() ? nullptr : found->second;
}

// --- the piece base -------------------------------------------------------------------------------------------------

void Unit::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("unitType", unitType);
    fields.Required("spriteRenderer", spriteRenderer);
}

void Unit::RemoveConnectedCell(const Ref<Cell>& cell) {
    std::erase(connectedCells, cell);
}

// A piece that covers several cells rests at the average of their positions: cells at x = 2 and x
// = 3 give 2.5. Without a cell the piece's own position is returned, which also avoids a division
// by zero.
Vec2 Unit::GetTargetPosition() const {
    if (connectedCells.empty()) {
        return node->Position();
    }
    Vec2 sum{};
    for (const Ref<Cell>& cell : connectedCells) {
        sum += cell->node->Position();
    }
    return sum / static_cast<float>(connectedCells.size());
}

// Clears only the piece's own side of the link to its cells; RemoveFromBoard is what empties the
// cells themselves.
void Unit::Reset() {
    SetSortingLayer("Unit");
    isChecked = false;
    unitGroup = nullptr;
    connectedCells.clear();
    state = UnitState::ReadyToPop;
    node->SetLocalScale(1);
}

void Unit::SetHighlightMask(const Ref<HighlightMask>& mask) {
    // Passing null returns the current mask's node to the pool before the reference is dropped.
    // Passing another mask only replaces the reference.
    if (!mask && highlightMask) {
        if (const Ref<ObjectPoolController>& pool = ObjectPoolController::Instance()) {
            pool->ResetObject(highlightMask->node, true, false, false);
        }
    }
    highlightMask = mask;
}

void Unit::RegisterOnPopActionComplete(std::function<void(Ref<Unit>)> callback) {
    onPopActionComplete = std::move(callback);
}

void Unit::OnDisable() {
    // A disabled piece forgets its callback, so a pop after reuse cannot report to whoever
    // registered during its earlier life.
    onPopActionComplete = {};
}

void Unit::SetSortingLayer(const std::string& layer) {
    if (spriteRenderer && spriteRenderer->SortingLayer() != layer) {
        spriteRenderer->SetSortingLayer(layer);
    }
    // Direct children change layer too, so a hint ring parented to the piece is lifted along with
    // it. Deeper descendants are not visited.
    for (const Ref<Node>& child : node->Children()) {
        if (const Ref<SpriteRenderer> renderer = child->Get<SpriteRenderer>();
            renderer && renderer->SortingLayer() != layer) {
            renderer->SetSortingLayer(layer);
        }
    }
}

Task Unit::MoveToTargetCell(float speed) {
    // Until the piece has landed the state stays Moving, so IsReadyToPop refuses it and no sweep
    // can claim it in flight.
    state = UnitState::Moving;
    const Vec2 target = GetTargetPosition();
    if (speed > 0) {
        co_await Tween::Move(node, target, speed).SetSpeedBased().SetEase(Ease::Linear).Await(Lifetime());
        if (!IsAlive()) {
            co_return;
        }
        const Ref<UnitsController>& units = UnitsController::Instance();
        // The hop runs at a fifteenth of the travel speed: at 15 units per second the piece rises
        // its 0.25 units at 1 unit per second.
        Tween hop = Tween::MoveY(node, LANDING_HOP, speed / 15).SetRelative().SetSpeedBased();
        if (units && !units->JumpCurve().IsEmpty()) {
            hop = hop.SetEase(units->JumpCurve());
        } else {
            // Two yoyo loops go up and back down, so the piece ends at the height where the hop
            // began.
            hop = hop.SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
        }
        co_await hop.Await(Lifetime());
        if (!IsAlive()) {
            co_return;
        }
        // The target is worked out again because the piece's cells may have changed during the two
        // waits.
        node->SetPosition(GetTargetPosition());
    } else {
        node->SetPosition(target);
    }
    state = UnitState::ReadyToPop;
}

Task Unit::MoveToTargetCell(const Ref<Cell>& targetCell, float duration) {
    // Goes to the given cell's position without adding it to connectedCells; linking the piece to
    // the cell is left to the caller.
    state = UnitState::Moving;
    if (duration > 0) {
        co_await Tween::Move(node, targetCell->node->Position(), duration).Await(Lifetime());
        if (!IsAlive()) {
            co_return;
        }
    } else {
        node->SetPosition(targetCell->node->Position());
    }
    state = UnitState::ReadyToPop;
}

void Unit::CheckNeighbours(const UnitIdentity& identity) {
    // A piece that is already checked is not expanded, so the flag has to be set after this step
    // and not before it.
    if (isChecked) {
        return;
    }
    CheckNeighbours(Direction::Horizontal, identity);
    CheckNeighbours(Direction::Vertical, identity);
}

void Unit::CheckNeighbours(Direction direction, const UnitIdentity& identity) {
    const Ref<Cell> cell = GetCell();
    const Ref<UnitsController>& units = UnitsController::Instance();
    if (!cell || !units) {
        return;
    }
    // Covers the two cells on one axis: from row 4, column 3 these are columns 2 and 4, or rows 3
    // and 5. Diagonal cells are not visited.
    for (const int offset : {-1, 1}) {
        const int row = cell->Row() + (direction == Direction::Vertical ? offset : 0);
        const int column = cell->Column() + (direction == Direction::Horizontal ? offset : 0);
        const Ref<Cell> next = CellAt(row, column);
        if (!next || next->IsDisabled() || !next->GetUnit() || next->GetUnit()->isChecked) {
            continue;
        }
        // The whole identity is compared, not just the colour: a blue Jelly hashes to 40,100,000
        // and a blue Block to 10,100,000, so the two count as different.
        units->AddToFill(next->GetUnit(), next->GetUnit()->GetUnitIdentity().Hash() == identity.Hash());
    }
}

::UnitIdentity Unit::GetGlobalUnitIdentity() const {
    // Takes two lookups: this game's template names the main game's template, which then supplies
    // the identity. If either is missing, a default identity is returned.
    const std::shared_ptr<GameUnit> unit = GameUnitCatalog::Instance()->GetGameUnit(GetUnitIdentity());
    const std::shared_ptr<::GameUnit> global =
        unit ? ::GameUnitCatalog::Instance()->GetGameUnit(unit->globalGameUnit) : nullptr;
    return global ? global->GetUnitIdentity() : ::UnitIdentity();
}

void Unit::Burst(const char* prefab, Color color) const {
    // The effect has no parent, so it stays in view when the piece is scaled to 0 or goes back to
    // the pool.
    const Ref<Node> effect = Instantiate(prefab, nullptr);
    effect->SetPosition(node->Position());
    if (const Ref<ParticleSystem> particles = effect->Get<ParticleSystem>()) {
        // The second colour lies 45% of the way to white: a channel of 0.2 becomes 0.2 + 0.45 *
        // 0.8 = 0.56.
        particles->Settings().colors = {color, Lerp(color, Color(1, 1, 1, 1), 0.45f)};
        particles->Settings().stopAction = ParticleStopAction::Destroy;
        particles->Play();
    }
}

Task Unit::Pop(bool /*activateParticleEffect*/) {
    co_await RemoveFromBoard();
}

Task Unit::RemoveFromBoard() {
    const Ref<Unit> self = Ref<Unit>(this);
    // The loop walks a copy, so a change to connectedCells while the cells are being emptied
    // cannot break it.
    for (const Ref<Cell>& cell : std::vector<Ref<Cell>>(connectedCells)) {
        cell->RemoveUnit();
    }
    isChecked = false;
    Match3Signals::Signal::OnAnyUnitPopped(self);
    co_await UpdateGoalListeners();
    if (!IsAlive()) {
        co_return;
    }
    // The callback is moved out before it runs, so it fires once, and one registered from inside
    // it is not wiped. It comes after the wait for the goals, so a tutorial step hung on it ends
    // no earlier than that.
    if (std::function<void(Ref<Unit>)> callback = std::exchange(onPopActionComplete, {})) {
        callback(self);
    }
    // Pooling comes last because the steps above still need the piece's identity and position.
    if (const Ref<ObjectPoolController>& pool = ObjectPoolController::Instance()) {
        pool->ResetUnit(self);
    }
}

Task Unit::UpdateGoalListeners() {
    const UnitIdentity identity = GetUnitIdentity();
    // The registry refills its shared list on every search: walk it whole before the first wait.
    const std::vector<Ref<GoalListener>> listeners = GoalSystem::GetRegisteredListeners(identity);
    if (listeners.empty()) {
        co_return;
    }
    waitingTasks.clear();
    const Ref<Unit> self = Ref<Unit>(this);
    for (const Ref<GoalListener>& listener : listeners) {
        // The goal bar flies a tail for a piece that stays where it is.
        if (IsMovingToGoalListener() || listener.As<MiniGameGoalUI>()) {
            const float distance = Distance(listener->WorldPosition(), node->Position());
            waitingTasks.push_back(listener->MoveToGoalListener(self, distance * GOAL_FLIGHT_SECONDS_PER_UNIT, true));
        } else {
            listener->UpdateGoalScore(identity, true);
        }
    }
    // The flights run side by side, so the wait lasts as long as the longest one: listeners 4 and
    // 8 units away get 0.3 and 0.6 seconds, about 0.6 in all.
    co_await WhenAll(std::move(waitingTasks));
}

// --- blocks and obstacles -------------------------------------------------------------------------------------------

void Block::Initialize(const GameUnit& unit) {
    spriteRenderer->SetSprite(unit.mainSprite);
    // The colour is part of the identity, so goals and the flood fill can match the block only
    // once Initialize has run.
    color = unit.unitColor;
    particleColor = unit.particleMainColor;
}

Task Block::Pop(bool activateParticleEffect) {
    if (activateParticleEffect) {
        PlayPopParticle();
        PlayPopSound();
    }
    // The removal is started but not awaited, so whoever waits for Pop is not held up by the
    // flight to the goal.
    RemoveFromBoard();
    co_return;
}

void Block::PlayPopParticle() {
    Burst("minigames/match3/fx/block_pop", particleColor);
}

void Block::PlayPopSound() {
    PlaySound(SoundEffectType::BubblePop);
}

void Jelly::PlayPopParticle() {
    // A blend of the two particle colours of the main game's jelly that stands for this one.
    const std::shared_ptr<::GameUnit> global = ::GameUnitCatalog::Instance()->GetGameUnit(GetGlobalUnitIdentity());
    // Without a main-game template both ends of the blend are particleColor, so the random value
    // makes no difference.
    const Color main = global ? global->GetParticleMainColor() : particleColor;
    const Color alternative = global ? global->GetParticleAltColor() : particleColor;
    Burst("minigames/match3/fx/jelly_pop", Lerp(main, alternative, Random::Value()));
}

void Jelly::PlayPopSound() {
    PlaySound(SoundEffectType::JellyPop);
}

void MultiHitUnit::Initialize(const GameUnit& unit) {
    lives = unit.unitDefaultLives;
    SetSprite(unit);
    particleColor = unit.particleMainColor;
}

::UnitIdentity MultiHitUnit::GetGlobalUnitIdentity() const {
    return MainGameIdentityWithLives(Kind(), lives);
}

void MultiHitUnit::SetLives(int value) {
    lives = value;
    ShowLivesStage(*this, *this);
}

void MultiHitUnit::SetSprite(const GameUnit& unit) {
    spriteRenderer->SetSprite(unit.mainSprite);
}

Task MultiHitUnit::Pop(bool /*activateParticleEffect*/) {
    // A piece that starts with 2 lives takes three hits: 2 to 1, 1 to 0, and a third that finds 0
    // and removes it. Particle and sound come first because they choose their variant by the lives
    // before the hit.
    PlayPopParticle();
    PlayPopSound();
    if (lives > 0) {
        SetLives(lives - 1);
        ShakeOffHit(*this);
        co_return;
    }
    RemoveFromBoard();
}

void MultiHitUnit::PlayPopParticle() {
    // Lives of 0 at this point mean that the current hit removes the piece, which earns the big
    // burst.
    Burst(lives == 0 ? "minigames/match3/fx/splinters_big" : "minigames/match3/fx/splinters", particleColor);
}

void Wood::PlayPopSound() {
    // WoodPop2 belongs to the hit that takes the lives from 1 to 0. Other hits, the removing one
    // included, use WoodPop1.
    PlaySound(lives == 1 ? SoundEffectType::WoodPop2 : SoundEffectType::WoodPop1, 0.25f);
}

void Lego::PlayPopSound() {
    PlaySound(lives == 1 ? SoundEffectType::LegoPop2 : SoundEffectType::LegoPop1, 0.25f);
}

void SingleHitUnit::Initialize(const GameUnit& unit) {
    spriteRenderer->SetSprite(unit.mainSprite);
    particleColor = unit.particleMainColor;
}

Task SingleHitUnit::Pop(bool /*activateParticleEffect*/) {
    PlayPopParticle();
    PlayPopSound();
    RemoveFromBoard();
    co_return;
}

void Bush::PlayPopParticle() {
    Burst("minigames/match3/fx/leaves", particleColor);
}

void Bush::PlayPopSound() {
    PlaySound(SoundEffectType::BushPop);
}

void Piggy::PlayPopParticle() {
    Burst("minigames/match3/fx/coins", particleColor);
}

void Piggy::PlayPopSound() {
    PlaySound(SoundEffectType::PiggyBankBreak);
}

// --- boosters -------------------------------------------------------------------------------------------------------

void Booster::Describe(Fields& fields) {
    Unit::Describe(fields);
    fields("boosterType", boosterType);
}

void Booster::Initialize(const GameUnit& unit) {
    spriteRenderer->SetSprite(unit.mainSprite);
    particleColor = unit.particleMainColor;
}

void Booster::Show() {
    // An older tween on the node would fight with the growth from 0, so it is stopped first.
    // OutBack overshoots the full size briefly before settling.
    Tween::KillTarget(node);
    node->SetLocalScale(0);
    Tween::Scale(node, 1, 0.5f).SetEase(Ease::OutBack);
}

void Booster::PlayPopSound() {
    switch (boosterType) {
    case BoosterType::CrossRocket:
        PlaySound(SoundEffectType::CrossRocketPop);
        Service<Haptics>().Impact(HapticImpact::Medium);
        break;
    case BoosterType::Bomb:
        PlaySound(SoundEffectType::BombPop);
        Service<Haptics>().Impact(HapticImpact::Heavy);
        break;
    default:
        PlaySound(SoundEffectType::RocketPop);
        Service<Haptics>().Impact(HapticImpact::Light);
    }
}

bool Booster::PopTargetCell(const Ref<Cell>& cell) {
    // A missing or empty cell and a piece that is moving or already claimed all give false, so a
    // sweep can pass in places beyond the board.
    if (!cell || !cell->IsFilled() || !cell->GetUnit() || !cell->GetUnit()->IsReadyToPop()) {
        return false;
    }
    const Ref<Unit> unit = cell->GetUnit();
    // The claim precedes the pop, so another sweep that crosses this cell does not pop the piece
    // twice. A MultiHitUnit that survives drops the claim again and can be hit by the next sweep.
    unit->SetCheckState(true);
    // A booster's Pop lasts as long as its own sweep, so its task goes to UnitsController to be
    // waited for. Other pieces are popped without anyone waiting.
    if (unit.As<Booster>()) {
        UnitsController::Instance()->AddWaitingTask(unit->Pop(true));
    } else {
        unit->Pop(true);
    }
    return true;
}

Task Booster::Pop(bool /*activateParticleEffect*/) {
    const Ref<Cell> cell = GetCell();
    // Set here too, for a pop that did not come through PopTargetCell. Otherwise another booster's
    // sweep could start this one a second time.
    isChecked = true;
    PlayPopParticle();
    PlayPopSound();
    Tween::KillTarget(node);
    // Scaling to 0 hides the booster while it stays alive to run its sweep.
    node->SetLocalScale(0);
    if (cell) {
        const Ref<BoardController>& board = BoardController::Instance();
        co_await Sweep(cell->Row(), cell->Column(), board->RowCount(), board->ColumnCount());
        if (!IsAlive()) {
            co_return;
        }
    }
    RemoveFromBoard();
}

Ref<Unit> Booster::GetNeighbourBooster() {
    const UnitIdentity identity = GetUnitIdentity();
    // The order is row - 1, row + 1, column - 1, column + 1, and the first match wins.
    if (Ref<Unit> found = CheckNeighbourBoosters(Direction::Vertical, identity)) {
        return found;
    }
    return CheckNeighbourBoosters(Direction::Horizontal, identity);
}

Ref<Unit> Booster::CheckNeighbourBoosters(Direction direction, const UnitIdentity& identity) const {
    const Ref<Cell> cell = GetCell();
    if (isChecked || !cell) {
        return nullptr;
    }
    for (const int offset : {-1, 1}) {
        const Ref<Cell> next = CellAt(cell->Row() + (direction == Direction::Vertical ? offset : 0),
                                      cell->Column() + (direction == Direction::Horizontal ? offset : 0));
        if (next && next->GetUnit() && !next->GetUnit()->IsChecked() &&
            next->GetUnit()->GetUnitIdentity().Hash() == identity.Hash()) {
            return next->GetUnit();
        }
    }
    return nullptr;
}

void HorizontalRocket::PlayPopParticle() {
    Burst("minigames/match3/fx/rocket_trail", particleColor);
}

Task HorizontalRocket::Sweep(int row, int column, int /*rows*/, int columns) {
    // Distance 0 is the rocket's own cell and is skipped. With 9 columns the farthest cell is 8
    // away, so the pauses stop after step 7, which makes 7 * 40 = 280 ms.
    for (int i = 1; i <= columns; ++i) {
        PopTargetCell(CellAt(row, column + i));
        PopTargetCell(CellAt(row, column - i));
        if (i < columns - 1) {
            co_await Delay(SWEEP_STEP_MS, Lifetime());
        }
    }
}

void CrossRocket::PlayPopParticle() {
    Burst("minigames/match3/fx/cross_trail", particleColor);
}

Task CrossRocket::Sweep(int row, int column, int rows, int columns) {
    // The longer side sets the length of all four arms: 10 rows and 8 columns give a reach of 11,
    // so steps 1 to 10. An arm that leaves the board early just finds nothing to pop.
    const int reach = std::max(rows + 1, columns + 1);
    for (int i = 1; i < reach; ++i) {
        PopTargetCell(CellAt(row, column + i));
        PopTargetCell(CellAt(row, column - i));
        PopTargetCell(CellAt(row + i, column));
        PopTargetCell(CellAt(row - i, column));
        if (i < reach - 1) {
            co_await Delay(SWEEP_STEP_MS, Lifetime());
        }
    }
}

void Bomb::PlayPopParticle() {
    Burst("minigames/match3/fx/blast", particleColor);
}

Task Bomb::Sweep(int row, int column, int /*rows*/, int /*columns*/) {
    for (int ring = 1; ring <= range; ++ring) {
        for (int j = -ring; j <= ring; ++j) {
            for (int k = -ring; k <= ring; ++k) {
                // Keeps only the outline of the square, since earlier rings have covered the
                // inside. Rings 1 to 3 hold 8, 16 and 24 cells, together the 7 by 7 square without
                // the bomb's own cell.
                if (std::abs(j) == ring || std::abs(k) == ring) {
                    PopTargetCell(CellAt(row + j, column + k));
                }
            }
        }
        if (ring < range) {
            co_await Delay(SWEEP_STEP_MS, Lifetime());
        }
    }
}

// --- hint masks -----------------------------------------------------------------------------------------------------

void HighlightMask::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("spriteRenderer", spriteRenderer);
}

void HighlightMask::SetTarget(const Ref<Unit>& unit) {
    target = unit;
    // Beside a booster the ring is a sibling, so it does not inherit the booster's scale, which
    // Show starts from 0. On other pieces it is a child and moves with them.
    if (unit.As<Booster>()) {
        node->SetParent(unit->node->Parent());
        node->SetLocalPosition(unit->node->LocalPosition());
    } else {
        node->SetParent(unit->node);
        node->SetLocalPosition({});
    }
    node->SetLocalScale(1);
    node->SetLocalRotation(0);
    // A fade left from an earlier target would overwrite the new colour, so it is stopped first.
    // The new one makes four passes of 0.5 seconds between 0.35 and 1 and ends at 0.35 after 2
    // seconds.
    Tween::KillTarget(spriteRenderer);
    spriteRenderer->SetColor(Color(1, 1, 1, 0.35f));
    Tween::Fade(spriteRenderer, 1, 0.5f).SetLoops(4, LoopType::Yoyo);
    unit->SetHighlightMask(Ref<HighlightMask>(this));
}

void HighlightMask::Reset() {
    if (target) {
        target->SetHighlightMask(nullptr);
        target = nullptr;
    }
}

} // namespace MiniGames::Match3
