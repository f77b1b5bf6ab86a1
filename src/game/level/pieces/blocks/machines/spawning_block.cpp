/*
 * Sets up a block whose lives count the hits of one production round, and decides which hits may
 * lead to production.
 */
#include "game/level/pieces/blocks/machines/spawning_block.h"

#include "game/level/content/goals/goal.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_zone.h"

namespace {

constexpr int IDLE_MARGIN = 100;
constexpr int MARGIN_PER_ROUND = 1000;

} // namespace

void SpawningBlock::Initialize(const std::shared_ptr<GameUnit>& unit) {
    // At least one, since DurabilityMargin divides by it.
    defaultLives = std::max(unit->unitDefaultLives, 1);
    SetLives(defaultLives);
    disabled = false;
    gameZone = LevelManager::Instance()->GetGameZone(node->Position());
}

// With defaultLives 3 and lives 2, one reserved hit gives 100, two give 1000 and five give 1000 *
// (1 + 3 / 3) = 2000.
int SpawningBlock::DurabilityMargin() const {
    return waitingDamage < lives ? IDLE_MARGIN : MARGIN_PER_ROUND * (1 + (waitingDamage - lives) / defaultLives);
}

bool SpawningBlock::CanWorkOn(PopResource popResource) {
    if (!AcceptsHit(popResource)) {
        return false;
    }
    // The hit was already accepted here, so it is cancelled explicitly.
    if (disabled || !CanSpawn()) {
        CancelHit(popResource);
        return false;
    }
    return true;
}

bool SpawningBlock::HasGoal() const {
    return std::ranges::any_of(LevelManager::Instance()->GetAllGoals(),
                               [this](const auto& goal) { return goal->unit->unitType == SpawnUnitType(); });
}
