/*
 * Tallies, per booster type, how many spawned and popped and which units they took along, and logs
 * the tallies when a classic level is won or left with no moves. Signals subscribed in OnEnable
 * drive it: a booster pop selects the type to credit, unit pops count for that type until the
 * collect action completes, and status changes clear or report the totals. Outside callers reach
 * the enabled tracker through a static signal, so they need no reference to it.
 */
#include "game/level/loop/feedback/booster_tracking.h"

#include "engine/core/fields.h"
#include "engine/core/per_run.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/signals.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/services/analytics/event_logger.h"

namespace {

PerRun<BoosterTracking::BoosterTrackingData> trackingData;

/// The report has a number for each size, and every booster counts as the middle one.
std::string BySize(int count) {
    return fmt::format("0_{}_0", count);
}

std::string LevelDetails() {
    const Ref<GameManager>& game = GameManager::Instance();
    // The order is the report's format: level, won, rank, easy, streak, total moves, used moves.
    // The d format writes a bool as 1 or 0, where the plain braces would give true or false.
    return fmt::format("{}_{:d}_{}_{:d}_{}_{}_{}", Extensions::GetLevelIndexToLog(),
                       game->IsGameStatusMatch(GameStatus::Success), UserRankingSystem::Instance()->GetUserRank(),
                       GameZoneProfiler::Instance()->IsEasyGame(), WinStreakSystem::Instance()->StreakCount(),
                       InputManager::Instance()->totalMoveCount, game->GetUsedMoveCount());
}

} // namespace

void BoosterTracking::BoosterBasedData::Describe(Fields& fields) {
    fields("popCount", popCount);
    fields("targetBubble", targetBubble);
    fields("targetOther", targetOther);
    fields("createdByPlayer", createdByPlayer);
    fields("givenByGame", givenByGame);
}

void BoosterTracking::BoosterTrackingData::Describe(Fields& fields) {
    fields("horizontalRocketM", horizontalRocketM);
    fields("crossRocketM", crossRocketM);
    fields("bombM", bombM);
}

BoosterTracking::BoosterTrackingData BoosterTracking::GetTrackingData() {
    // The handler subscribed in OnEnable refills trackingData before it is read; with no
    // subscriber, the earlier contents are returned.
    OnCreateTrackingData();
    return trackingData;
}

void BoosterTracking::OnEnable() {
    totals.clear();
    LevelSignals::OnAnyBoosterSpawn.Subscribe(this, &BoosterTracking::OnBoosterSpawn);
    LevelSignals::OnAnyBoosterPop.Subscribe(this, &BoosterTracking::OnBoosterPopStart);
    LevelSignals::OnAnyUnitPop.Subscribe(this, &BoosterTracking::OnUnitPop);
    // Units popped after this count for no booster until the next one pops.
    LevelSignals::OnCollectActionCompleted.Subscribe(this, [this] { popping.reset(); });
    LevelSignals::OnGameStatusChanged.Subscribe(this, &BoosterTracking::OnGameStatusChanged);
    OnCreateTrackingData.Subscribe(this, [this] {
        // Filled by position, so the order must follow the fields of BoosterTrackingData. All
        // three have the same type, and a swap would compile and mislabel the numbers.
        trackingData = {TotalsOf(BoosterType::HorizontalRocket), TotalsOf(BoosterType::CrossRocket),
                        TotalsOf(BoosterType::Bomb)};
    });
}

void BoosterTracking::OnDisable() {
    // Every subscription made in OnEnable needs its entry here, the static signal included, as
    // that one outlives the component.
    for (SignalBase* signal : std::initializer_list<SignalBase*>{
             &LevelSignals::OnAnyBoosterSpawn, &LevelSignals::OnAnyBoosterPop, &LevelSignals::OnAnyUnitPop,
             &LevelSignals::OnCollectActionCompleted, &LevelSignals::OnGameStatusChanged, &OnCreateTrackingData}) {
        signal->Unsubscribe(this);
    }
}

void BoosterTracking::OnBoosterSpawn(Ref<Booster> booster, BoosterSpawnResource resource) {
    if (!GameManager::Instance()->IsGameFinished()) {
        // A type seen for the first time gets an entry with all counts at 0.
        BoosterBasedData& total = totals[booster->boosterType];
        const bool isPlayers = resource == BoosterSpawnResource::Touch || resource == BoosterSpawnResource::Merge;
        ++(isPlayers ? total.createdByPlayer : total.givenByGame);
    }
}

void BoosterTracking::OnBoosterPopStart(Ref<Booster> booster) {
    if (GameManager::Instance()->IsGameStatusMatch(GameStatus::Playing)) {
        // The latest booster takes over. If a rocket sets off a bomb before the collect action
        // completes, both gain one popCount, and the units popped from then on go to the bomb.
        popping = booster->boosterType;
        ++totals[*popping].popCount;
    }
}

void BoosterTracking::OnUnitPop(const UnitIdentity& identity) {
    if (popping) {
        BoosterBasedData& total = totals[*popping];
        ++(identity.type == UnitType::Bubble ? total.targetBubble : total.targetOther);
    }
}

void BoosterTracking::OnGameStatusChanged(GameStatus status) {
    // A level places its own boosters right after this status, while its scene is still loading.
    if (HasAnyFlag(status, GameStatus::StartAnimationPlaying | GameStatus::Menu)) {
        totals.clear();
    }
    // Totals are cleared in every mode, but only Classic goes on to track and report.
    if (GameManager::Instance()->gameMode != GameMode::Classic) {
        return;
    }
    const bool isFinished = HasAnyFlag(status, GameStatus::Finished);
    bool isDue = false;
    // Only the first finished status of an attempt gets in here, since isTracking is cleared at
    // once. A win is then logged, while a loss is not logged at this point.
    if (isTracking && isFinished) {
        isTracking = false;
        isDue = HasAnyFlag(status, GameStatus::Success);
    } else if (HasAnyFlag(status, GameStatus::Leaving)) {
        // Leaving with 0 moves left is reported; leaving with 1 or more is not.
        isDue = InputManager::Instance()->GetMovesLeft() == 0;
    } else if (!isFinished && !HasAnyFlag(status, GameStatus::Menu)) {
        // An unfinished status that is neither leaving nor the menu arms the report for the next
        // finish.
        isTracking = true;
    }
    if (isDue) {
        EventLogger::LogBoosterTracking(GetBoosterTrackingParameters());
    }
}

BoosterTracking::BoosterBasedData BoosterTracking::TotalsOf(BoosterType type) const {
    // Looking up with find gives zeros for a type that never appeared without adding an entry,
    // which the index operator would do and a const method could not.
    const auto found = totals.find(type);
    return found == totals.end() ? BoosterBasedData() : found->second;
}

BoosterTracking::Parameters BoosterTracking::GetBoosterTrackingParameters() const {
    Parameters parameters;
    // The list is fixed, so types with no activity are reported too: 3 types with 5 numbers each,
    // then the level details, make 16 entries.
    for (const BoosterType type : {BoosterType::HorizontalRocket, BoosterType::CrossRocket, BoosterType::Bomb}) {
        const BoosterBasedData total = TotalsOf(type);
        const std::string name = EnumName(type);
        parameters.emplace_back(name + "_TotalCount_P", BySize(total.popCount));
        parameters.emplace_back(name + "_TargetBubble_P", BySize(total.targetBubble));
        parameters.emplace_back(name + "_TargetOther_P", BySize(total.targetOther));
        parameters.emplace_back(name + "_CreatedByPlayer_S", BySize(total.createdByPlayer));
        parameters.emplace_back(name + "_GivenByGame_S", BySize(total.givenByGame));
    }
    parameters.emplace_back("Level_Details", LevelDetails());
    return parameters;
}

REGISTER_TYPE(BoosterTracking);
