/*
 * Keeps the supplies that run out, each with a count of what is left and a list of the ids it has
 * on the field. A drop needs both stock and room below the concurrent limit, and uses up one of
 * each. An id stays listed until UnitSpawner removes it, and through that id a popped unit is
 * traced back to its supply. Limits are set from rank and goals when a zone's spawner is built,
 * and can be cut later for a player who is behind.
 */
#include "game/level/content/spawning/level_limited_unit_spawner.h"

#include "engine/core/numbers.h"
#include "game/foundation/constants.h"
#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level/content/zones/game_unit_spawner.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/pieces/unit.h"

namespace {

constexpr float EASY_GAME_GOAL_LIMIT_SCALE = 1.4f;
constexpr int BLOCKER_CUT_DIVISOR = 3;

bool IsBlocker(UnitType type) {
    return type == UnitType::Wood || type == UnitType::Lego || type == UnitType::Jelly || type == UnitType::Donut;
}

} // namespace

LevelLimitedUnitData::LevelLimitedUnitData(const LimitedGameUnitPack& pack, int limit)
    : LevelUnitData(pack.gameUnit, pack.unitState, pack.value, pack.customData), defaultConcurrentLimit(limit),
      concurrentLimit(limit) {}

void LevelLimitedUnitData::RemoveFromActiveUnitsList(UnitId id) {
    if (const auto found = std::ranges::find(activeUnits, id); found != activeUnits.end()) {
        activeUnits.erase(found);
    }
}

bool LevelLimitedUnitData::ContainsUnit(UnitId id) const {
    return std::ranges::find(activeUnits, id) != activeUnits.end();
}

// Adds to the listeners already registered, so passing the same one twice would give it double
// weight in the mean.
void LevelLimitedUnitData::SetGoalListeners(const std::vector<Ref<GoalListener>>& listeners) {
    registeredGoalListeners.insert(registeredGoalListeners.end(), listeners.begin(), listeners.end());
}

// Listeners whose goal has a prior score of 0 leave the list for good before the mean is taken.
// Two that remain at 0.5 and 1.0 give 0.75; the check for an empty list also avoids a division by
// zero.
float LevelLimitedUnitData::GetCompleteRatio() {
    std::erase_if(registeredGoalListeners, [](const auto& listener) { return listener->goal->priorScore == 0; });
    float sum = 0;
    for (const Ref<GoalListener>& listener : registeredGoalListeners) {
        sum += listener->GetGoalCompleteRatio();
    }
    return registeredGoalListeners.empty() ? 1 : sum / static_cast<float>(registeredGoalListeners.size());
}

Ref<Unit> LevelLimitedUnitData::SpawnNextUnit(Vec2 position) {
    if (count < 1 || GetRequiredUnitCount() < 1) {
        return nullptr;
    }
    const Ref<Unit> dropped = Drop(unit, unitState, position);
    dropped->isLimitedUnit = true;
    --count;
    AddIntoActiveUnitsList(dropped->InstanceId());
    return dropped;
}

LevelLimitedUnitSpawner::LevelLimitedUnitSpawner(const GameUnitSpawner& zoneSpawner) {
    for (const LimitedGameUnitPack& pack : zoneSpawner.limitedGameUnitPacks) {
        limitedUnitDatas.push_back(
            std::make_shared<LevelLimitedUnitData>(pack, GetConcurrentUnitCountWithUserRank(pack)));
    }
}

// With amounts 4 and 8, rank 2 gives 6; in an easy game a kind that a goal listens for gets 6 *
// 1.4 = 8.4, made an int again. Synced packs skip the rank and take the maximum.
int LevelLimitedUnitSpawner::GetConcurrentUnitCountWithUserRank(const LimitedGameUnitPack& pack) {
    const int limit = pack.syncUnitCounts ? Numbers::ToInt(pack.maxActiveUnitCount)
                                          : AmountAtRank(pack.minActiveUnitCount, pack.maxActiveUnitCount,
                                                         UserRankingSystem::Instance()->GetUserRankForLevelEditor());
    const bool isHelped =
        GameZoneProfiler::Instance()->IsEasyGame() &&
        !LevelManager::Instance()->GetRegisteredGoalListeners(pack.gameUnit->GetUnitIdentity()).empty();
    return isHelped ? Numbers::ToInt(static_cast<float>(limit) * EASY_GAME_GOAL_LIMIT_SCALE) : limit;
}

std::shared_ptr<LevelLimitedUnitData> LevelLimitedUnitSpawner::GetLevelLimitedUnitData(UnitId id) const {
    const auto found =
        std::ranges::find_if(limitedUnitDatas, [&](const auto& entry) { return entry->ContainsUnit(id); });
    return found != limitedUnitDatas.end() ? *found : nullptr;
}

// Compares pointers, not contents, so a request queued for an earlier zone's supply fails here
// even if the new zone has the same kind.
bool LevelLimitedUnitSpawner::IsLevelLimitedUnitDataExist(const std::shared_ptr<LevelLimitedUnitData>& entry) const {
    return std::ranges::find(limitedUnitDatas, entry) != limitedUnitDatas.end();
}

void LevelLimitedUnitSpawner::RefreshConcurrentLimitsThroughGameState() {
    if (GameZoneProfiler::Instance()->GetGameZoneCompleteRatio() >= Constants::EASY_GAME_VALUE) {
        return;
    }
    for (const auto& entry : limitedUnitDatas) {
        if (entry->priority == 0 && IsBlocker(entry->unit->unitType)) {
            // Starts from the default, so repeated calls do not cut further: 7 becomes 2, and a
            // limit below 3 becomes 0, which stops the kind.
            entry->concurrentLimit = entry->defaultConcurrentLimit / BLOCKER_CUT_DIVISOR;
        }
        if (entry->unit->unitType != UnitType::Booster) {
            entry->unitState = UnitState::Unlocked;
        }
    }
}
