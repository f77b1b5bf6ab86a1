/*
 * Collects a key when it touches a padlock: the contact is screened, one padlock is claimed, and
 * the key then leaves collision handling before it is scored and the game state checked.
 */
#include "game/level/pieces/blocks/collected/key.h"

#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/goals/padlock.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/level_layers.h"

REGISTER_TYPE(Key);

void Key::OnCollisionStay(const Contact& contact) {
    if (!CanBeCollected() || contact.other->node->Tag() != LevelTags::PADLOCK ||
        GameManager::Instance()->IsGameFinished()) {
        return;
    }
    const Ref<Padlock> padlock = contact.other->node->GetInParent<Padlock>();
    // The exchange reads and clears the padlock's flag in one step, so a second key touching the
    // same padlock finds false and stays uncollected.
    if (padlock && std::exchange(padlock->isCollisionDetectionActive, false)) {
        OnCollision(padlock);
    }
}

void Key::OnCollision(const Ref<GoalListener>& listener) {
    if (listener->goal->unit->unitType != UnitType::Key) {
        return;
    }
    collisionDetection = false;
    EnableCollider(false);
    SetRigidbody(true);
    TryToAddUnitDataOnSpawnerQueue(PopResource::Unknown);
    UpdateScore(listener, true);
    GameManager::Instance()->CheckGameState();
}

void Key::UpdateScore(const Ref<GoalListener>& listener, bool moveToGoalListener) {
    ClaimPriorScore(*listener);
    Unit::UpdateScore(listener, moveToGoalListener);
}
