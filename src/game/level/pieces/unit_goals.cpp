/*
 * Ties a piece to the level's goals. A pop asks for the listeners of its identity, counts the
 * piece for each and may send it, or copies of it, flying to them. Separately, a reserved hit can
 * lower the goals' prior score ahead of the pop and a cancelled one can raise it again;
 * GetPopPriority ranks a piece by the listeners it counts for.
 */
#include "game/foundation/constants.h"
#include "game/level/content/goals/custom_shaped_listener.h"
#include "game/level/content/goals/goal_ui.h"
#include "game/level/content/goals/padlock.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/unit.h"

namespace {

// Makes flights equally fast: a listener 10 units away is reached in 0.75 seconds.
constexpr float FLIGHT_SECONDS_PER_UNIT = 0.075f;

int PopPriorityOf(const Ref<GoalListener>& listener) {
    if (listener.Is<CustomShapedListener>()) {
        return Constants::CUSTOM_SHAPED_LISTENER_UNIT_POP_PRIORITY;
    }
    if (listener.Is<Padlock>()) {
        return Constants::PADLOCK_LISTENER_UNIT_POP_PRIORITY;
    }
    return listener.Is<GoalUI>() ? Constants::GOALUI_LISTENER_UNIT_POP_PRIORITY : 0;
}

} // namespace

std::vector<Ref<GoalListener>> Unit::TryToGetListeners(bool isPriorScoreDepended, bool getIndirectListeners) const {
    return LevelManager::Instance()->GetRegisteredGoalListeners(GetUnitIdentity(), isPriorScoreDepended,
                                                                getIndirectListeners);
}

bool Unit::CheckGoalListeners() {
    const std::vector<Ref<GoalListener>> listeners = TryToGetListeners();
    const bool flies = !listeners.empty() && IsMovingToGoalListener();
    for (size_t index = 0; index < listeners.size(); ++index) {
        // The piece itself flies to the first listener and a copy to each further one, so three
        // listeners need two copies. Without a flight, the same piece is counted for all three.
        const Ref<Unit> counted = flies && index > 0 ? ObjectPoolController::Instance()->DuplicateUnit(this) : this;
        if (flies) {
            // A flying piece must not bump into the others or fall under gravity.
            counted->EnableCollider(false);
            counted->SetRigidbody(true);
        }
        counted->UpdateScore(listeners[index], flies);
    }
    return flies;
}

void Unit::UpdateScore(const Ref<GoalListener>& listener, bool moveToGoalListener) {
    listener->goal->UpdateScore(!moveToGoalListener);
    if (moveToGoalListener) {
        const float distance = Distance(node->Position(), listener->node->Position());
        listener->MoveToGoalListener(Ref<Unit>(this), distance * FLIGHT_SECONDS_PER_UNIT, true);
    }
}

int Unit::GetPopPriority() const {
    int highest = 0;
    for (const Ref<GoalListener>& listener : TryToGetListeners(true, true)) {
        highest = std::max(highest, PopPriorityOf(listener));
    }
    return highest;
}

// Only the hit that completes the durability moves the score: with durability 2, one or three
// reserved hits change nothing.
bool Unit::CanChangePriorScore() const {
    const bool isAimedAt = GameZoneProfiler::Instance()->isActive || LevelManager::Instance()->levelContainsMissilePack;
    return isAimedAt && CanPop();
}

void Unit::DecreasePriorScore(PopResource popResource) {
    if (CanChangePriorScore()) {
        for (const Ref<GoalListener>& listener : TryToGetListeners(true)) {
            listener->goal->DecreasePriorScore(CalculateDamage(popResource));
        }
    }
}

// Undoes DecreasePriorScore only if called with the same resource and before the count drops.
void Unit::IncreasePriorScore(PopResource popResource) {
    if (CanChangePriorScore()) {
        for (const Ref<GoalListener>& listener : TryToGetListeners(true)) {
            listener->goal->IncreasePriorScore(CalculateDamage(popResource));
        }
    }
}

void Unit::TryToAddUnitDataOnSpawnerQueue(PopResource popResource) {
    LevelManager::Instance()->unitsSpawner->AddUnitDataOnSpawnerQueue(InstanceId(), isLimitedUnit, popResource);
}
