/*
 * Draws whether an event's piece joins the level, with a base chance by level that grows with
 * failed draws. ReadyToSpawnObject() answers and counts in one, so ask it once per draw and reset
 * the counts for a new level.
 */
#include "game/events/framework/game_unit_spawn_conditions.h"

#include "engine/core/random.h"
#include "game/foundation/progress/user_data_controller.h"

REGISTER_TYPE(InGameEvents::GameUnitSpawnConditions);

namespace InGameEvents {

void InGameEventSpawnChance::Describe(Fields& fields) {
    fields.Required("level", level);
    fields.Required("chance", chance);
}

void GameUnitSpawnConditions::Describe(Fields& fields) {
    fields.Required("spawnableGameUnitLimit", spawnableGameUnitLimit);
    fields.Required("spawnChances", spawnChances);
    fields("spawnChanceForPerAttempt", spawnChanceForPerAttempt);
}

bool GameUnitSpawnConditions::ReadyToSpawnObject() {
    constexpr int PERCENT = 100;
    // With a base of 20 and 5 per attempt, two failed draws make 30: a random 30 still succeeds
    // and 31 fails. A call over the limit counts as a failed attempt too.
    const float chance = GetSpawnChance() + static_cast<float>(spawnChanceForPerAttempt * spawnAttemptCount);
    if (spawnedGameUnitCount >= spawnableGameUnitLimit || chance < static_cast<float>(Random::Range(0, PERCENT))) {
        ++spawnAttemptCount;
        return false;
    }
    spawnAttemptCount = 0;
    ++spawnedGameUnitCount;
    return true;
}

float GameUnitSpawnConditions::GetSpawnChance() const {
    // With rows 10: 5 and 20: 15, level index 12 gives 15, and so does 50, as the loop ends on the
    // last row. An empty table gives 0.
    int chance = 0;
    for (const InGameEventSpawnChance& row : spawnChances) {
        chance = row.chance;
        if (row.level >= UserDataController::Instance()->levelIndex) {
            break;
        }
    }
    return static_cast<float>(chance);
}

void GameUnitSpawnConditions::ResetSpawnConditions() {
    spawnedGameUnitCount = 0;
    spawnAttemptCount = 0;
}

} // namespace InGameEvents
