/*
 * Lowers the supply of the goals' units for a level and restores it later. Start builds a breaker,
 * subscribes it to booster pops and status changes, and then runs Manipulate, which edits the
 * spawners' shared entries in place and remembers each one it touched. Normalize walks those same
 * lists to undo the edits, either after enough boosters or when the level finishes. The factors
 * come from the tuning, which is cached for the run. Start does not check IsReadyToStart itself,
 * so that question is left to its caller.
 */
#include "game/daily/win_streaks/win_streak_breaker.h"

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/game_status.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/remote/remote_data_controller.h"

namespace {

constexpr char SHIPPED_TUNING[] = "config/remote/WinStreakBreakerRemoteData.yaml";
constexpr int GOLDEN_SORTING_SCORE = 10;
/// So many popped boosters, one of them a bomb, and the level is fair again.
constexpr std::size_t BOOSTERS_THAT_LIFT = 3;
const QZDebugger::Style BREAKER_STYLE{.color = QZDebugger::MAGENTA};

// Being at the maximum is not enough: the golden streak must also exist and be active.
bool IsGoldenStreakFull() {
    const Ref<GoldenStreak>& golden = WinStreakSystem::Instance()->GoldenStreak();
    return golden && golden->IsActive() && golden->HasMaxStreakLevelReached();
}

bool IsGoalUnit(const LevelUnitData& entry) {
    return !LevelManager::Instance()->GetRegisteredGoalListeners(entry.unit->GetUnitIdentity(), false, true).empty();
}

/// A factor of 0 or less is a broken setting, and changes nothing.
float UsableFactor(float factor) {
    return factor > 0 ? factor : 1;
}

} // namespace

void ConditionalRatios::Describe(Fields& fields) {
    fields("limitedUnitRatio", limitedUnitRatio);
    fields("dynamicUnitRatio", dynamicUnitRatio);
    fields("isGoldenStreakActive", isGoldenStreakActive);
    fields("minPreLevelBoosterScore", minPreLevelBoosterScore);
}

int ConditionalRatios::SortingScore() const {
    // The golden condition weighs as much as 10 points of boosters. A golden entry that asks for a
    // score of 2 gets 12 and is tried before a plain entry that asks for 11, but after one that
    // asks for 13.
    return (isGoldenStreakActive ? GOLDEN_SORTING_SCORE : 0) + minPreLevelBoosterScore;
}

// Both conditions must hold when both are set. An entry with neither is available at once, so it
// hides whatever stands behind it in the list.
bool ConditionalRatios::IsAvailable() const {
    if (isGoldenStreakActive && !IsGoldenStreakFull()) {
        return false;
    }
    return minPreLevelBoosterScore < 1 ||
           InventorySystem::Instance()->GetTotalTimeBasedPreLevelBoosterScore() >= minPreLevelBoosterScore;
}

void WinStreakBreakerRemoteData::Describe(Fields& fields) {
    fields("limitedUnitRatio", limitedUnitRatio);
    fields("dynamicUnitRatio", dynamicUnitRatio);
    fields("winStreakLimit", winStreakLimit);
    fields("minimumLevel", minimumLevel);
    fields("allConditionalRatios", allConditionalRatios);
}

WinStreakBreakerRemoteData::Ratios WinStreakBreakerRemoteData::GetRatios() const {
    // The list order decides here, because the first available entry wins and the later ones are
    // not looked at. Factors are taken as a pair from one entry and are not combined across
    // entries.
    const auto available = std::ranges::find_if(allConditionalRatios, &ConditionalRatios::IsAvailable);
    if (available == allConditionalRatios.end()) {
        return {.limited = limitedUnitRatio, .dynamic = dynamicUnitRatio};
    }
    return {.limited = available->limitedUnitRatio, .dynamic = available->dynamicUnitRatio};
}

const WinStreakBreakerRemoteData& WinStreakBreaker::RemoteData() {
    // Only the first call in a run reads anything. An empty remote value and one that does not
    // parse both end at the shipped document, so the dereference below has a value to return.
    if (!*remoteData) {
        const std::string text = RemoteDataController::Instance()->GetValue(REMOTE_DATA_KEY, "");
        if (const auto tuning = text.empty() ? std::nullopt : ReadRemoteTuning(text)) {
            remoteData = *tuning;
        } else {
            remoteData = Json::FromValue<WinStreakBreakerRemoteData>(Assets::Document(SHIPPED_TUNING));
        }
    }
    return **remoteData;
}

std::optional<WinStreakBreakerRemoteData> WinStreakBreaker::ReadRemoteTuning(const std::string& text) {
    // A remote value that does not read would otherwise stop every level of a player on a long run from opening.
    auto tuning = Json::TryRead<WinStreakBreakerRemoteData>(text);
    if (!tuning) {
        QZDebugger::LogError("WINSTREAK", "The remote tuning of the breaker is unreadable; the game's own applies");
        return std::nullopt;
    }
    // GetRatios takes the first match, so the demanding entries must stand in front of the easier
    // ones. The stable sort keeps entries with equal scores in their configured order.
    std::ranges::stable_sort(tuning->allConditionalRatios, std::ranges::greater(), &ConditionalRatios::SortingScore);
    QZDebugger::LogStyled(BREAKER_STYLE, "WINSTREAK: BreakerRemoteData >>>", Json::Write(*tuning));
    return tuning;
}

bool WinStreakBreaker::IsReadyToStart() {
    const WinStreakBreakerRemoteData& tuning = RemoteData();
    return tuning.winStreakLimit > 0 && UserDataController::Instance()->lastSubmittedLevel >= tuning.minimumLevel &&
           Gameplay::GameplayHistory::GetWinStreakCount() >= tuning.winStreakLimit;
}

void WinStreakBreaker::Start(Ref<UnitSpawner> unitSpawner, std::shared_ptr<LevelDynamicUnitSpawner> dynamicSpawner,
                             std::shared_ptr<LevelLimitedUnitSpawner> limitedSpawner) {
    const auto breaker = std::make_shared<WinStreakBreaker>(std::move(unitSpawner), std::move(dynamicSpawner),
                                                            std::move(limitedSpawner));
    // The subscriptions own the breaker, and it lets go of them when it lifts.
    breaker->boosterPopSubscription =
        LevelSignals::OnAnyBoosterPop.Subscribe([breaker](Ref<Booster> booster) { breaker->OnBoosterPop(booster); });
    breaker->statusSubscription = LevelSignals::OnGameStatusChanged.Subscribe(
        [breaker](GameStatus status) { breaker->OnGameStatusChanged(status); });
    breaker->Manipulate();
}

// The ratios are picked once, here. Normalize must divide by the same factor that Manipulate
// multiplied by, even if a timed booster runs out or the golden streak changes during the level.
WinStreakBreaker::WinStreakBreaker(Ref<UnitSpawner> unitSpawner,
                                   std::shared_ptr<LevelDynamicUnitSpawner> dynamicSpawner,
                                   std::shared_ptr<LevelLimitedUnitSpawner> limitedSpawner)
    : unitSpawner(std::move(unitSpawner)), dynamicUnitSpawner(std::move(dynamicSpawner)),
      limitedUnitSpawner(std::move(limitedSpawner)), spawnRatios(RemoteData().GetRatios()) {}

// With a factor of 0.7, a count of 10 becomes 7, and LiftedCount turns 7 back into 10. A count of
// 20 under 0.125 gives 2.5, which rounds to the even 2. A count of 1 under 0.25 would round to 0
// and is held at 1.
int WinStreakBreaker::LoweredCount(int count, float factor) {
    return std::max(1, Numbers::RoundToInt(UsableFactor(factor) * static_cast<float>(count)));
}

int WinStreakBreaker::LiftedCount(int count, float factor) {
    return Numbers::RoundToInt(static_cast<float>(count) / UsableFactor(factor));
}

// Cuts down instead of rounding: a limit of 5 under 0.5 gives 2.5 and becomes 2. A limit of 1
// would fall to 0, so the floor of 1 keeps it where it was.
int WinStreakBreaker::LoweredLimit(int limit, float factor) {
    return std::max(1, Numbers::FloorToInt(UsableFactor(factor) * static_cast<float>(limit)));
}

// Either spawner may be null, and its half is then skipped. The entries are shared with the
// spawners, so a change made here is what they see, and only the entries put in the two lists are
// restored later.
void WinStreakBreaker::Manipulate() {
    if (dynamicUnitSpawner) {
        for (const std::shared_ptr<LevelUnitData>& entry : dynamicUnitSpawner->unitDatas) {
            if (!IsGoalUnit(*entry)) {
                continue;
            }
            const int lowered = LoweredCount(entry->count, spawnRatios.dynamic);
            QZDebugger::LogStyled(BREAKER_STYLE, "WINSTREAK: Breaker", EnumName(entry->unit->GetUnitIdentity().type),
                                  "Decreased", entry->count, "to", lowered);
            entry->count = lowered;
            levelUnitDataList.push_back(entry);
        }
    }
    if (limitedUnitSpawner) {
        for (const std::shared_ptr<LevelLimitedUnitData>& entry : limitedUnitSpawner->limitedUnitDatas) {
            // An entry whose whole count equals its default limit keeps that limit, and it does
            // not go into the list for Normalize.
            if (entry->count == entry->defaultConcurrentLimit || !IsGoalUnit(*entry)) {
                continue;
            }
            entry->concurrentLimit = LoweredLimit(entry->concurrentLimit, spawnRatios.limited);
            QZDebugger::LogStyled(BREAKER_STYLE, EnumName(entry->unit->GetUnitIdentity().type), "Decreased",
                                  entry->defaultConcurrentLimit, "to", entry->concurrentLimit);
            levelLimitedUnitDataList.push_back(entry);
        }
    }
    if (levelUnitDataList.empty() && levelLimitedUnitDataList.empty()) {
        EventLogger::SetCustomDimension01(WinStreakBreakerState::Disabled, 0);
    } else {
        EventLogger::SetCustomDimension01(WinStreakBreakerState::Active,
                                          Gameplay::GameplayHistory::GetWinStreakCount());
    }
}

void WinStreakBreaker::OnBoosterPop(const Ref<Booster>& booster) {
    if (!booster) {
        return;
    }
    cachedBoosterTypes.push_back(booster->boosterType);
    // The whole list is searched, not just the newest booster. Three pops without a bomb lift
    // nothing, and if the fifth is then a bomb, that pop lifts the changes at once. A bomb popped
    // first still waits for two more boosters.
    if (cachedBoosterTypes.size() >= BOOSTERS_THAT_LIFT &&
        std::ranges::find(cachedBoosterTypes, BoosterType::Bomb) != cachedBoosterTypes.end()) {
        Normalize();
    }
}

void WinStreakBreaker::OnGameStatusChanged(GameStatus status) {
    if (HasAnyFlag(status, GameStatus::Finished)) {
        Normalize();
    }
}

void WinStreakBreaker::Normalize() {
    // Both the boosters and the end of the level can lead here. A second pass would divide again,
    // so a count already lifted from 7 to 10 under 0.7 would grow to 14.
    if (std::exchange(isNormalized, true)) {
        return;
    }
    for (const std::shared_ptr<LevelUnitData>& entry : levelUnitDataList) {
        entry->count = LiftedCount(entry->count, spawnRatios.dynamic);
    }
    for (const std::shared_ptr<LevelLimitedUnitData>& entry : levelLimitedUnitDataList) {
        // The entry carries its own default, so no division is needed as it is for the dynamic
        // counts. The limit goes back up before the spawner is called, so that the units held back
        // are spawned under the full limit.
        entry->concurrentLimit = entry->defaultConcurrentLimit;
        if (unitSpawner) {
            unitSpawner->SpawnAccumulatedLimitedUnits(entry);
        }
    }
    // The last of these lets the breaker go.
    LevelSignals::OnAnyBoosterPop.Unsubscribe(boosterPopSubscription);
    LevelSignals::OnGameStatusChanged.Unsubscribe(statusSubscription);
}
