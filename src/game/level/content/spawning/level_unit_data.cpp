/*
 * Turns a player's rank into an amount, and takes units from the pool for the spawners, raising
 * the booster signal where it applies.
 */
#include "game/level/content/spawning/level_unit_data.h"

#include "engine/core/numbers.h"
#include "game/foundation/signals.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/level_layers.h"

// With 3 at rank 1 and 6 at rank 3, rank 2 gives 4.5, rounded up to 5, and rank 4 gives 7.5, so 8.
int AmountAtRank(float atRank1, float atRank3, int rank) {
    return Numbers::CeilToInt(
        LerpUnclamped(std::trunc(atRank1), std::trunc(atRank3), static_cast<float>(rank - 1) / 2));
}

Ref<Unit> LevelUnitData::Drop(const std::shared_ptr<GameUnit>& gameUnit, UnitState state, Vec2 position) {
    const Ref<Unit> dropped = ObjectPoolController::Instance()->GetUnit(gameUnit, position, state);
    if (dropped->node->Tag() != LevelTags::ROCKET) {
        dropped->node->SetTag("");
    }
    if (const Ref<Booster> booster = dropped.As<Booster>()) {
        LevelSignals::OnAnyBoosterSpawn(booster, BoosterSpawnResource::Spawner);
    }
    return dropped;
}
