/*
 * Turns a hit into items that fly to goals. `CheckGoalListeners` calls `UpdateScore` for each
 * listener, which has the subclass dispense an item and then counts the point. A subclass builds
 * its `Dispense` from `TakeItem`, which prepares the item at the outlet, and `SendOff`, whose
 * action starts the flight once the subclass's own animation is over.
 */
#include "game/level/pieces/blocks/machines/goal_dispenser.h"

#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"

namespace {

constexpr float UNROLL_SECONDS = 0.15f;

} // namespace

void GoalDispenser::Describe(Fields& fields) {
    SpawningBlock::Describe(fields);
    fields.Required("spawnRefPoint", spawnRefPoint);
}

int GoalDispenser::SpawnAmount() const {
    // One item at a time: a limit of 5 gives 1, and a limit of 0 gives 0.
    return std::min(UnitSpawner::GetMaxSpawnCount(GetUnitIdentity()), 1);
}

void GoalDispenser::Pop(bool isParticlesNeeded, PopResource popResource) {
    if (CanWorkOn(popResource)) {
        OnPopActionStart();
        Unit::Pop(isParticlesNeeded, popResource);
        SetChecked(false, popResource);
    }
}

bool GoalDispenser::CheckGoalListeners() {
    const std::vector<Ref<GoalListener>> listeners = TryToGetListeners();
    if (listeners.empty()) {
        return false;
    }
    for (const Ref<GoalListener>& listener : listeners) {
        UpdateScore(listener, true);
    }
    // The items are plain sprites and not units, so the spawn is reported by hand under the
    // block's own identity.
    ObjectPoolController::OnAnyUnitSpawnedExternalCall(GetUnitIdentity());
    return true;
}

void GoalDispenser::UpdateScore(const Ref<GoalListener>& listener, bool moveToGoalListener) {
    // The item first: the goal's last point must find it on the waiting list.
    if (moveToGoalListener) {
        Dispense(listener);
    }
    listener->goal->UpdateScore(!moveToGoalListener);
}

void GoalDispenser::CheckSpawnLimit() {
    // With no goal left to serve, the block is told to close by force.
    if (!HasGoal()) {
        OnSpawnLimitReached(true);
    }
}

Ref<Node> GoalDispenser::TakeItem(ObjectType type, float scale) {
    const Ref<SpriteRenderer> item = ObjectPoolController::Instance()->GetObject<SpriteRenderer>(type);
    item->node->SetParent(UnitsController::Instance()->unitsParent, false);
    item->node->SetPosition(spawnRefPoint->Position());
    item->node->SetLocalScale(scale);
    item->SetSortingLayer("Wall");
    GameManager::Instance()->AddWaitingObjectsToFinishGame(item);

    const Vec2 fullSize = item->GetSprite().WorldSize();
    // Starts at full width and no height. The tween changes the size and not the scale, so a
    // subclass can animate the scale meanwhile.
    item->SetSize({fullSize.x, 0});
    Tween::Value(item, item->Size(), fullSize, UNROLL_SECONDS, [item](Vec2 size) { item->SetSize(size); })
        .SetEase(Ease::OutQuint)
        .SetTarget(item->node);
    return item->node;
}

Action GoalDispenser::SendOff(const Ref<Node>& item, const Ref<GoalListener>& listener, float secondsPerUnit) const {
    // The flight time is fixed here, from the block's place and not the item's: 10 units at 0.05
    // seconds each make 0.5 seconds. The layer changes when the action runs.
    return [item, listener, seconds = Distance(node->Position(), listener->node->Position()) * secondsPerUnit] {
        item->Get<SpriteRenderer>()->SetSortingLayer("UI");
        listener->MoveToGoalListener(item, seconds, true);
    };
}
