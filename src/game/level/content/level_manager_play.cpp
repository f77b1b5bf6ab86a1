/*
 * Sets up a level and moves it from zone to zone. GenerateLevel clears the previous level, stores
 * the new generator, builds the scene and offers guides, but enters no zone. SetNextGameZone does
 * that, first taking the old zone's goals out and then putting in the new zone's goals and
 * spawners. Most of the code reads levelGenerator, currentGameZone and currentGameZoneIndex, so
 * the zone methods need a generated level, and the spawn position outside watery mode needs an
 * entered zone.
 */
#include "engine/scene/scene.h"
#include "game/daily/win_streaks/win_streak_breaker.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/foundation/constants.h"
#include "game/foundation/extensions/rects.h"
#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/level_builder.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/scenery/ground.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/level/pieces/water/water_system.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/custom_game_settings.h"
#include "game/tutorials/power_ups/power_up_tutorial_system.h"

using LevelEditor::LevelGenerator;

namespace {

/// The player's rank that a normal level is always played at.
constexpr int NORMAL_LEVEL_USER_RANK = 3;

using UnitInState = std::pair<std::shared_ptr<GameUnit>, UnitState>;

// Gathers the placed units and both kinds of spawner pack of every zone. A unit that occurs in
// several places is listed each time.
std::vector<UnitInState> UnitsOf(const LevelGenerator& generator) {
    std::vector<UnitInState> units;
    for (const StaticObjectData& record : generator.AllPlacedUnits()) {
        units.emplace_back(record.detailedGameUnit, record.unitState);
    }
    for (const Ref<GameZone>& zone : generator.gameZones) {
        for (const GameUnitPack& pack : zone->gameUnitSpawner->gameUnitPacks) {
            units.emplace_back(pack.gameUnit, pack.unitState);
        }
        for (const LimitedGameUnitPack& pack : zone->gameUnitSpawner->limitedGameUnitPacks) {
            units.emplace_back(pack.gameUnit, pack.unitState);
        }
    }
    return units;
}

// Stops going through the locks once a guide is active. The checks for shaped listeners and
// impervious objects still run after that.
void OfferGuidesOfLocks(const LevelGenerator& generator, GuideManager& guides) {
    for (const PadlockData& lock : generator.PadlockDatas()) {
        guides.CheckGuide(lock.padlockType == PadlockType::Default ? ObjectType::Padlock : ObjectType::Itemlock);
        if (guides.IsAnyGuideActive()) {
            break;
        }
    }
    if (!generator.CustomShapedListeners().empty()) {
        guides.CheckGuide(ObjectType::CustomShapedListener);
    }
    if (generator.levelContainsImperviousObjects) {
        guides.CheckGuide();
    }
}

} // namespace

// The index of -1 makes the next SetNextGameZone land on zone 0. The cleared zone keeps
// RemovePreviousGoalListeners from reaching into the zones of the level before.
void LevelManager::Reset() {
    currentGameZoneIndex = -1;
    currentGameZone = nullptr;
    RemoveAllGoalListeners();
    unitsSpawner->Reset();
}

// The generator must be stored before GetMoveCount, SetGameDifficulty and CheckLevelFeatures run,
// since they read it from the member. The level data must exist before the UI receives it.
void LevelManager::GenerateLevel(Ref<LevelGenerator> generator) {
    Reset();
    levelGenerator = generator;
    currentLevel = std::make_shared<LevelData>(*generator);
    InputManager::Instance()->SetTotalMoveCount(GetMoveCount());
    gameUIController->SetLevelIdentities(*currentLevel);
    SetGameDifficulty();
    BuildLevel(generator);
    GameZoneProfiler::Instance()->Initialize(generator);
    CheckLevelFeatures(!*isDebugMode && CustomGameSettings::IsTutorialSystemActive &&
                       !PowerUpTutorials::PowerUpTutorialSystem::Instance()->IsAnyPowerUpTutorialReadyToActivation());
}

void LevelManager::BuildLevel(Ref<LevelGenerator> generator) {
    levelBuilder->BuildLevel(generator);
}

// Reads the rank from the scene's generator, not from GetLevelRank. A normal level has the same
// overlap radius for every player, while other ranks take it from the player's own rank.
void LevelManager::SetGameDifficulty() {
    const bool isNormal = levelGenerator->levelRank == LevelRank::Normal;
    Constants::SetBubbleOverlapRadius(isNormal ? NORMAL_LEVEL_USER_RANK : UserRankingSystem::Instance()->GetUserRank());
}

// The missile pack flag is worked out even when no guides are to be shown, so the loop over the
// units always runs.
void LevelManager::CheckLevelFeatures(bool displayGuide) {
    if (displayGuide) {
        OfferGuidesOfLocks(*levelGenerator, *guideManager);
    }
    // The flag is cleared first because the loop can only turn it on, and it would otherwise keep
    // the value of the level before.
    levelContainsMissilePack = false;
    for (const auto& [unit, state] : UnitsOf(*levelGenerator)) {
        levelContainsMissilePack |= unit->unitType == UnitType::MissilePack;
        if (displayGuide) {
            guideManager->CheckGuide(unit, unit->unitType, state);
        }
    }
}

int LevelManager::GetGameZoneCount() const {
    return static_cast<int>(levelGenerator->gameZones.size());
}

// With three zones, index -1 gives zone 0 and index 2 gives zone 2 again. A level without zones
// makes at() throw.
Ref<GameZone> LevelManager::GetNextGameZone() const {
    return levelGenerator->gameZones.at(std::min(currentGameZoneIndex + 1, GetGameZoneCount() - 1));
}

// The old goals go first, while currentGameZone still points to the zone being left. The zone is
// fetched before the index moves, because GetNextGameZone adds one itself; the other way round a
// zone would be skipped.
void LevelManager::SetNextGameZone() {
    RemovePreviousGoalListeners();
    PowerUpController::Instance()->ResetSystem();
    currentGameZone = GetNextGameZone();
    currentGameZoneIndex = std::min(currentGameZoneIndex + 1, GetGameZoneCount() - 1);
    // The footer is shown only in classic mode and in the last zone, on long devices or where the
    // level asks for it.
    gameUIController->SetActiveFooter((Extensions::IsLongDevice() || levelGenerator->showFooter) &&
                                      GameManager::Instance()->gameMode == GameMode::Classic &&
                                      currentGameZoneIndex == GetGameZoneCount() - 1);
    // Goals come before spawners because registering a goal also sets its maximum spawn amount.
    RegisterGoalListeners();
    InitializeSpawners();
    TryToFreezeGameZones();
    UnitsController::Instance()->CheckForSpawnListenerLimits(UnitType::None);
}

// Removal is forced, so unfinished goals leave with their zone too. On the first zone there is
// nothing to remove.
void LevelManager::RemovePreviousGoalListeners() {
    if (currentGameZone) {
        for (const Ref<GoalListener>& listener : currentGameZone->GoalListeners()) {
            RemoveGoalListener(listener->goal, true);
        }
    }
}

void LevelManager::RegisterGoalListeners() {
    for (const Ref<GoalListener>& listener : currentGameZone->GoalListeners()) {
        RegisterGoalListener(listener->goal, listener);
    }
}

// The handover is taken from the previous dynamic spawner before a new one is created, and is
// passed on to it. The streak breaker receives both new spawners before the random stack is filled
// and the queue is shuffled.
void LevelManager::InitializeSpawners() {
    const GameUnitSpawner& zoneSpawner = *currentGameZone->gameUnitSpawner;
    const UnitSpawner::Handover handover =
        unitsSpawner->GetPreviousDynamicSpawnerUnits(zoneSpawner, levelBuilder->zoneBasedStaticUnits[currentGameZone]);
    const auto limitedSpawner = unitsSpawner->CreateLimitedSpawner(zoneSpawner);
    const auto dynamicSpawner = unitsSpawner->CreateDynamicSpawner(zoneSpawner, handover);
    CheckWinStreakBreaker(dynamicSpawner, limitedSpawner);
    unitsSpawner->SetZoneLimitedSpawner();
    dynamicSpawner->FillRandomStackOnInitialize();
    unitsSpawner->SetZoneDynamicSpawner();
    unitsSpawner->ShuffleZoneSpawnersQueue();
}

void LevelManager::CheckWinStreakBreaker(std::shared_ptr<LevelDynamicUnitSpawner> dynamicSpawner,
                                         std::shared_ptr<LevelLimitedUnitSpawner> limitedSpawner) {
    // Only the first zone can start the breaker or log it as passive; later zones leave that state
    // as it is.
    if (currentGameZoneIndex != 0) {
        return;
    }
    const auto& streaks = WinStreakSystem::Instance();
    const Ref<ClassicStreak>& classic = streaks->ClassicStreak();
    if (streaks->IsStreakActive() && classic && classic->HasMaxStreakLevelReached() &&
        WinStreakBreaker::IsReadyToStart()) {
        WinStreakBreaker::Start(unitsSpawner, dynamicSpawner, limitedSpawner);
    } else {
        EventLogger::SetCustomDimension01(WinStreakBreakerState::Passive);
    }
}

// Entering zone 0 of three freezes zones 1 and 2, and entering zone 1 then thaws only that one.
// Zones already passed are not frozen again.
void LevelManager::TryToFreezeGameZones() {
    if (currentGameZoneIndex != 0) {
        currentGameZone->FreezeItems(false);
        return;
    }
    for (const Ref<GameZone>& zone : levelGenerator->gameZones) {
        if (zone != currentGameZone) {
            zone->FreezeItems(true);
        }
    }
}

// Where zones overlap, the earlier one in the order of play is returned.
Ref<GameZone> LevelManager::GetGameZone(Vec2 position) const {
    for (const Ref<GameZone>& zone : levelGenerator->gameZones) {
        if (zone->Bounds().Contains(position)) {
            return zone;
        }
    }
    return nullptr;
}

Vec2 LevelManager::GetSpawnPosition() {
    if (GameManager::Instance()->gameMode == GameMode::Watery) {
        return WaterSystem::Instance()->GetSpawnPosition();
    }
    return currentGameZone->GetSpawnPosition().position;
}

// The direction is 1 when the first zone lies at or above the last and -1 when it lies below. A
// single zone compares equal with itself and gives 1; at least one zone must exist.
void LevelManager::RespawnUnits() {
    const std::vector<Ref<GameZone>>& zones = levelGenerator->gameZones;
    const bool leadsDown = zones.front()->node->Position().y >= zones.back()->node->Position().y;
    unitsSpawner->RespawnUnits(UnitsController::Instance()->allActiveUnits, leadsDown ? 1 : -1);
}

void LevelManager::EnableGroundCollision(bool enable) {
    for (const Ref<Ground>& ground : Scene::FindAll<Ground>()) {
        ground->SetCollisionEnabled(enable);
    }
}

// Works on a copy, so the tracker keeps the entries that are dropped here for a count of zero or
// less.
std::vector<Gameplay::PositiveItemUsage> LevelManager::GetPositiveItemUsages() const {
    std::vector<Gameplay::PositiveItemUsage> used = positiveItemTracker->itemUsages;
    std::erase_if(used, [](const Gameplay::PositiveItemUsage& usage) { return usage.count <= 0; });
    return used;
}
