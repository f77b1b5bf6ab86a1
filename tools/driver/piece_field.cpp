/*
 * Opens a special scene in the running game and lets a caller put pieces into it, hit them and
 * wait for the outcome. Open comes first: it launches the game and waits for play, and the other
 * methods work through the singletons of that level. It also stores the gravity that
 * RestoreGravity later hands back.
 */
#include "driver/piece_field.h"

#include "engine/physics/physics.h"
#include "game/level/content/goals/goal_ui.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/explosive.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"

namespace {

constexpr char SCENE[] = "PieceField";
/// The last of the levels that the game starts in without a menu.
constexpr int LEVEL = 4;
constexpr int PLENTY_OF_MOVES = 999;

std::shared_ptr<GameUnit> TemplateOf(const std::string& unitID) {
    return FromAsset<std::shared_ptr<GameUnit>>(Value(unitID));
}

} // namespace

void PieceField::Open() {
    driver.Launch({.level = LEVEL});
    driver.EnterScene(SCENE);
    driver.WaitUntilPlaying();

    InputManager::Instance()->SetMovesLeft(PLENTY_OF_MOVES);
    // A hint that finds no pair would shuffle the field.
    InputManager::Instance()->autoHighlightTime = std::numeric_limits<float>::max();
    // Read before it is zeroed, since this copy is the one that RestoreGravity puts back.
    gravity = Physics::Gravity();
    Physics::SetGravity({});
}

void PieceField::RestoreGravity() {
    Physics::SetGravity(gravity);
}

Ref<Unit> PieceField::Put(const std::string& unitID, Vec2 position, UnitState locks, std::optional<ObjectType> pool) {
    return ObjectPoolController::Instance()->GetUnit(TemplateOf(unitID), position, locks, UnitStyle::Default, pool);
}

std::shared_ptr<Goal> PieceField::AddGoal(const std::string& unitID, int count) {
    const Ref<LevelManager>& levels = LevelManager::Instance();
    // The first goal's view is the model for the new one, which gets the same parent and scale.
    // The level must therefore have a goal already, or at(0) throws.
    const Ref<Node> ownGoal = levels->GetAllGoals().at(0)->listener->node;
    const Ref<GoalUI> listener = ObjectPoolController::Instance()->GetObject<GoalUI>(ObjectType::GoalUI);
    listener->node->SetParent(ownGoal->Parent(), false);
    listener->node->SetLocalScale(ownGoal->LocalScale());

    const auto goal = std::make_shared<Goal>(TemplateOf(unitID), count);
    listener->SetGoal(goal);
    levels->RegisterGoalListener(goal, listener);
    return goal;
}

void PieceField::Clear() {
    // The exchange empties the active list before the loop starts, so nothing that a reset does to
    // that list can disturb the iteration.
    for (const Ref<Unit>& unit : std::exchange(UnitsController::Instance()->allActiveUnits, {})) {
        ObjectPoolController::Instance()->ResetObject(unit, true);
    }
}

void PieceField::Hit(const Ref<Unit>& unit, PopResource resource) {
    // A piece that cannot be targeted is left alone, without an error.
    if (unit->IsTargetable()) {
        unit->SetChecked(true, resource);
        Explosive::PopTarget(unit, resource);
    }
}

void PieceField::Settle() {
    // One step runs before the first check, as work that the last action only sets going in the
    // next frame would not be counted yet.
    driver.Step();
    driver.WaitUntilTrue("the pieces to finish", [] {
        return InputManager::Instance()->waitingObjectsCountToEnableInputSystem == 0 &&
               GameManager::Instance()->WaitingObjects().empty();
    });
}

bool PieceField::IsInPlay(const Ref<Unit>& unit) {
    // Membership in the active list is the test: a Ref that a caller still holds says nothing
    // about whether its piece is in play.
    const std::vector<Ref<Unit>>& units = UnitsController::Instance()->allActiveUnits;
    return std::ranges::find(units, unit) != units.end();
}
