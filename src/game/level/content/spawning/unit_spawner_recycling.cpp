/*
 * Sorts out the units that the camera has passed. Those that can fall are switched off and queued
 * to drop in again, keeping their id and their place in the supply. The rest are credited to the
 * main goals, replaced through the spawner queue and returned to the pool.
 */
#include "game/level/content/goals/goal_ui.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/blocks/linked_unit.h"
#include "game/level/pieces/blocks/spawn_listener.h"
#include "game/level/pieces/unit_lookup.h"

namespace {

/// Frees a unit to fall again, if it is of a kind that can.
bool TryToFree(const Ref<Unit>& unit, bool isGoalUnit) {
    const Ref<Body> body = unit->GetRigidbody();
    if (!body) {
        // FixRigidbody comes last, so that it is tried only on units that are allowed to fall; its
        // result then decides.
        return (isGoalUnit || Extensions::IsPositiveItem(unit)) && !unit.Is<LinkedUnit>() && unit->FixRigidbody();
    }
    // A fixed body is freed only if it is a caged goal unit, by taking off the cage; other fixed
    // ones are given up.
    if (body->IsKinematic() && isGoalUnit && unit->IsUnitStateMatch(UnitState::Caged)) {
        unit->RemoveUnitState(UnitState::Caged, PopResource::Unknown, false);
        return true;
    }
    return !body->IsKinematic();
}

/// Counts a unit that the player can no longer reach for the main goals. True when that completed one.
bool PopNonRespawnableUnit(const Ref<Unit>& unit, const std::vector<Ref<GoalListener>>& listeners) {
    bool hasCompletedGoal = false;
    for (const Ref<GoalListener>& listener : listeners) {
        if (listener.Is<GoalUI>() && !unit.Is<Gameplay::Interfaces::ISpawnListener>()) {
            // The score goes up one point at a time, so a unit worth 3 makes three updates.
            for (int point = unit->GoalScore(); point > 0; --point) {
                listener->goal->UpdateScore(true);
            }
            hasCompletedGoal |= listener->goal->IsCompleted();
        }
    }
    return hasCompletedGoal;
}

} // namespace

// Takes the list by value because Recycle erases from the controller's own list, which would upset
// a loop running over that list.
void UnitSpawner::RespawnUnits(std::vector<Ref<Unit>> allActiveUnits, int gameDirection) {
    const GameManager& game = *GameManager::Instance();
    const float cameraHeight = game.cameraController->node->Position().y;
    for (const Ref<Unit>& unit : allActiveUnits) {
        // With direction 1 and the camera at 10, a unit at 12 is behind and one at 8 is not; with
        // -1 it is the other way round. Exactly level counts as above.
        const bool isBehind = (unit->node->Position().y >= cameraHeight ? 1 : -1) == gameDirection;
        if (isBehind && unit->node->IsActiveSelf() && !unit->IsVisible() && !game.IsExistOnWaitingObjectList(unit)) {
            Recycle(unit);
        }
    }
}

void UnitSpawner::Recycle(const Ref<Unit>& unit) {
    const std::vector<Ref<GoalListener>> listeners = unit->TryToGetListeners(false, true);
    if (TryToFree(unit, !listeners.empty())) {
        unit->node->SetActive(false);
        AddUnitToRespawnQueue(unit);
        return;
    }
    const bool hasCompletedGoal = PopNonRespawnableUnit(unit, listeners);
    // Its place is free, and must not count against the new zone's limit for the rest of the level.
    AddUnitDataOnSpawnerQueue(unit->InstanceId(), unit->isLimitedUnit, PopResource::Unknown);
    std::erase(UnitsController::Instance()->allActiveUnits, unit);
    ObjectPoolController::Instance()->ResetObject(unit, true);
    // Checked last, when the unit has left the active list and is back in the pool, so the game
    // state is not judged with it still on the field.
    if (hasCompletedGoal) {
        GameManager::Instance()->CheckGameState();
    }
}

// Moves the unit at once instead of queueing it, so it stays active and asks for no replacement.
void UnitSpawner::RespawnUnit(const Ref<Unit>& unit) {
    unit->node->SetPosition(LevelManager::Instance()->GetSpawnPosition());
    unit->SetRigidbody(false);
    unit->SetChecked(false, PopResource::Touch);
}
