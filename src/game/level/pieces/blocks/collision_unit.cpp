/*
 * Rearms a collected piece for its next use, and takes one off its goal's prior score when it is
 * counted, but only under profiling or in a level with a missile pack.
 */
#include "game/level/pieces/blocks/collision_unit.h"

#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_zone_profiler.h"

void CollisionUnit::Reset() {
    Unit::Reset();
    collisionDetection = true;
}

void CollisionUnit::ClaimPriorScore(const GoalListener& listener) {
    const bool isProfiled = GameZoneProfiler::Instance()->isActive;
    if (isProfiled || LevelManager::Instance()->levelContainsMissilePack) {
        listener.goal->DecreasePriorScore(1);
    }
    if (isProfiled) {
        GameZoneProfiler::Instance()->RefreshRatios();
    }
}
