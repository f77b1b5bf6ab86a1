/*
 * Tracks moves and goals for the current zone of an easy game and turns them into ratios that
 * steer the spawners. Initialize decides once whether the level is easy and shares out its moves;
 * SetZone then starts a profile for each zone, carrying over unused moves. Each move lowers the
 * count, refreshes the ratios and may have the spawners refill. Outside an easy game there is no
 * profile, and the calls do nothing.
 */
#include "game/level/content/zones/game_zone_profiler.h"

#include "engine/core/numbers.h"
#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/input_manager.h"

REGISTER_TYPE(GameZoneProfiler);

namespace {

// Keeps the ratios above 0, which GetConcurrentLimit needs as it divides by a power of one.
constexpr float LEAST_RATIO = 0.01f;
/// With so few moves left, they weigh more than the goals, and the blockers are cut.
constexpr int FEW_MOVES = 10;
constexpr float MOVES_PART_WITH_FEW_MOVES = 0.3f;
constexpr int MOVES_BETWEEN_REFILLS = 5;

constexpr float MAX_LIMIT_SCALE = 1.5f;
constexpr int MAX_LIMIT_RISE = 5;
constexpr float LOGARITHM_BASE = 1.5f;
constexpr float LOGARITHM_BASE_GAIN_WHEN_AHEAD = 0.1f;

} // namespace

// Records the goal count at the zone's start as the measure for later refreshes. With 8 moves a
// zone and 3 left over, the count starts at 11 of 8.
GameZoneProfiler::GameZoneData::GameZoneData(const LevelLimitedUnitSpawner& limitedUnitSpawner, int totalMoveCount,
                                             int extraMoveCount)
    : totalMoveCount(totalMoveCount), currentMoveCount(totalMoveCount + extraMoveCount) {
    const LevelManager& level = *LevelManager::Instance();
    gameZoneGoalCount = static_cast<int>(level.GetAllGoals().size());
    for (const auto& entry : limitedUnitSpawner.limitedUnitDatas) {
        if (const auto listeners = level.GetRegisteredGoalListeners(entry->unit->GetUnitIdentity());
            !listeners.empty()) {
            entry->priority = 1;
            entry->SetGoalListeners(listeners);
            levelLimitedUnitDatas.push_back(entry);
        }
    }
}

// Adds the share of moves left to the share of goals done. With 4 of 4 goals open, 15 of 20 moves
// left and a goal average of 0.25, it is 0.75 + 0.25 = 1. When there is nothing to divide by, the
// former ratio stays.
void GameZoneProfiler::GameZoneData::SetGameZoneCompleteRatio() {
    const Goals goals = LevelManager::Instance()->GetAllGoals();
    if (goals.empty() || gameZoneGoalCount == 0 || totalMoveCount == 0) {
        return;
    }
    const auto goalCount = static_cast<float>(goals.size());
    const float dueMoves = goalCount / static_cast<float>(gameZoneGoalCount) * static_cast<float>(totalMoveCount);
    float movesPart = static_cast<float>(currentMoveCount) / dueMoves;
    float claimed = 0;
    for (const auto& goal : goals) {
        claimed += goal->GetCompleteRatio();
    }
    float shift = 0;
    if (currentMoveCount <= FEW_MOVES) {
        // Shifts weight from goals to moves: 0.5 at ten moves, 1 at none. With 5 of 20 moves left
        // and goals half done, shift is 0.75 and the ratio 0.25 * 1.75 + 0.5 * 0.25 = 0.5625.
        shift = static_cast<float>(2 * FEW_MOVES - currentMoveCount) / (2 * FEW_MOVES);
        movesPart = std::min(movesPart, MOVES_PART_WITH_FEW_MOVES);
    }
    gameZoneCompleteRatio = std::max(LEAST_RATIO, movesPart * (1 + shift) + claimed / goalCount * (1 - shift));
}

void GameZoneProfiler::GameZoneData::SetLimitedUnitsSpawnRatio(UnitSpawner& unitSpawner) {
    for (const auto& entry : levelLimitedUnitDatas) {
        // Set before the erasure below: the entries are shared, so a used-up one keeps its
        // priority of 0 for its other holders.
        entry->priority = entry->count > 0 ? 1 : 0;
    }
    std::erase_if(levelLimitedUnitDatas, [](const auto& entry) { return entry->count == 0; });
    if (totalMoveCount == 0) {
        return;
    }
    const float movesRatio = static_cast<float>(currentMoveCount) / static_cast<float>(totalMoveCount);
    for (const auto& entry : levelLimitedUnitDatas) {
        // The ratio has to be set before the limit, which is worked out from it.
        entry->spawnRatio = std::max(LEAST_RATIO, movesRatio + entry->GetCompleteRatio());
        entry->concurrentLimit =
            GetConcurrentLimit(*entry, LevelManager::Instance()->GetLevelCoefficientRatioForHard());
        unitSpawner.SpawnAccumulatedLimitedUnits(entry);
    }
}

// Raises the limit for a low spawnRatio and lowers it for a high one. Take a usual limit of 4, 20
// moves in total and 10 left. A ratio of 0.5, if behind, gives far more than 4 and is held at 6. A
// ratio of 1.2, if ahead, gives about 1.6 with an easing of 1, which the lower bound lifts to 4;
// with 0 it rounds to 1.
int GameZoneProfiler::GameZoneData::GetConcurrentLimit(const LevelLimitedUnitData& entry, float easing) const {
    const auto usual = static_cast<float>(entry.defaultConcurrentLimit);
    const bool isAhead = entry.spawnRatio > Constants::HARD_GAME_VALUE;
    const bool isBehind = entry.spawnRatio < Constants::EASY_GAME_VALUE;
    int limit = entry.defaultConcurrentLimit;
    if (isAhead || isBehind || currentMoveCount < FEW_MOVES) {
        const double base = LOGARITHM_BASE + (isAhead ? LOGARITHM_BASE_GAIN_WHEN_AHEAD * easing : 0);
        // Half the total is the least that goes in, so a move count of 0 or below can't reach the
        // logarithm.
        const double power = std::log(std::max<double>(totalMoveCount * 0.5, currentMoveCount)) / std::log(base);
        const float least = isAhead && usual >= 2 ? std::ceil(easing * (usual - 1)) + 1 : 1;
        const auto most = static_cast<float>(Numbers::Round(usual * MAX_LIMIT_SCALE));
        limit = Numbers::RoundToInt(Clamp(usual / std::pow(entry.spawnRatio, static_cast<float>(power)), least, most));
    }
    // A rise is at most 5 above the present limit in one refresh, while a fall applies at once.
    return std::min(limit, entry.concurrentLimit + MAX_LIMIT_RISE);
}

bool GameZoneProfiler::IsEasyGame() const {
    return !*isDebugMode &&
           UserRankingSystem::Instance()->LevelTryCount() >=
               LevelManager::Instance()->GetMaximumTryCount(UserDataController::Instance()->levelIndex);
}

void GameZoneProfiler::Initialize(const Ref<LevelEditor::LevelGenerator>& levelGenerator) {
    isActive = IsEasyGame();
    // Drops the former level's profile, so that its moves don't carry over into the first zone.
    currentGameZoneData.reset();
    const int zoneCount = static_cast<int>(levelGenerator->gameZones.size());
    // Whole moves only: 32 moves over 3 zones give 10 each, and the other 2 aren't counted.
    moveCountForPerGameZone = zoneCount > 0 ? InputManager::Instance()->GetMovesLeft() / zoneCount : 0;
}

void GameZoneProfiler::SetZone(const LevelLimitedUnitSpawner& limitedUnitSpawner) {
    if (isActive) {
        const int leftOver = currentGameZoneData ? currentGameZoneData->currentMoveCount : 0;
        currentGameZoneData = GameZoneData(limitedUnitSpawner, moveCountForPerGameZone, leftOver);
        RefreshRatios();
    }
}

void GameZoneProfiler::DecreaseMoveCount() {
    if (currentGameZoneData) {
        --currentGameZoneData->currentMoveCount;
        // The ratios come first, so that a refill works with figures that include this move.
        RefreshRatios();
        CheckMovesLeft();
    }
}

void GameZoneProfiler::RefreshRatios() {
    if (currentGameZoneData) {
        currentGameZoneData->SetGameZoneCompleteRatio();
        currentGameZoneData->SetLimitedUnitsSpawnRatio(*unitSpawner);
    }
}

// Counts the moves of the whole level, not of the zone. With 10 left, both refills run.
void GameZoneProfiler::CheckMovesLeft() {
    const int movesLeft = InputManager::Instance()->GetMovesLeft();
    if (movesLeft % MOVES_BETWEEN_REFILLS == 0) {
        unitSpawner->FillDynamicSpawnerThroughGameState();
    }
    if (movesLeft == FEW_MOVES) {
        unitSpawner->RefreshLimitedSpawnerThroughGameState();
    }
}

float GameZoneProfiler::GetGameZoneCompleteRatio() const {
    return currentGameZoneData ? currentGameZoneData->gameZoneCompleteRatio : 1;
}
