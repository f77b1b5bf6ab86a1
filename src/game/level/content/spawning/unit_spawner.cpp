/*
 * Runs a timed loop that empties three queues: requests for new units, units sent back to the top,
 * and units held back until the other two are empty. A pop is first noted by id, then turned into
 * a request when the pop action ends, and the request is matched to a supply only when the loop
 * takes it. Limits are therefore checked at the moment of the drop, and a request may yield
 * nothing. Separately, the amounts that goals need are counted down as units leave the pool, and
 * listeners are told when one reaches zero.
 */
#include "game/level/content/spawning/unit_spawner.h"

#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/collections.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_unit_spawner.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/unit_lookup.h"

REGISTER_TYPE(UnitSpawner);

namespace {

constexpr float TICK_SECONDS = 0.01f;
constexpr int UNLIMITED_BALLOONS = (1 << 30) - 1;

/// How many more units of a kind may be made, by its identity without state and lives.
PerRun<std::map<UnitIdentity, int>> maxSpawnAmounts;

// The queue must not be empty; the callers check that first.
template <class T>
T TakeFirst(std::deque<T>& queue) {
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

void DropIn(const Ref<Unit>& unit) {
    unit->node->SetPosition(LevelManager::Instance()->GetSpawnPosition());
    unit->node->SetActive(true);
}

} // namespace

void UnitSpawner::Awake() {
    LevelSignals::OnCollectActionCompleted.Subscribe(this, &UnitSpawner::SpawnNextUnits);
}

void UnitSpawner::Start() {
    GameZoneProfiler::Instance()->unitSpawner = this;
    ObjectPoolController::OnAnyUnitSpawned.Subscribe(this, &UnitSpawner::CheckMaxSpawnAmounts);
}

// Clears the queues as well as restarting the loop, so the first units of a zone have to be queued
// after this call or they are lost.
void UnitSpawner::StartSpawner() {
    StopSpawner();
    spawnerQueueData.clear();
    unitsQueueToSpawn.clear();
    unitsQueueToRespawn.clear();
    lowPriorityUnitsQueueToSpawn.clear();
    loop = Spawner();
}

void UnitSpawner::Reset() {
    StopSpawner();
    dynamicSpawner = nullptr;
    limitedSpawner = nullptr;
    maxSpawnAmounts->clear();
}

// Reads the spawner of the zone before, so it must run before CreateDynamicSpawner replaces that
// one. A zone that includes its static objects takes over no event units, and the first zone of a
// level otherwise gets an empty handover.
UnitSpawner::Handover UnitSpawner::GetPreviousDynamicSpawnerUnits(const GameUnitSpawner& zoneSpawner,
                                                                  const std::vector<UnitId>& staticUnits) const {
    if (zoneSpawner.includeStaticObjects) {
        return {staticUnits};
    }
    return dynamicSpawner ? Handover{dynamicSpawner->GetActiveUnits(), dynamicSpawner->GetInGameEventUnitsFromStack()}
                          : Handover{};
}

std::shared_ptr<LevelLimitedUnitSpawner> UnitSpawner::CreateLimitedSpawner(const GameUnitSpawner& zoneSpawner) {
    limitedSpawner = std::make_shared<LevelLimitedUnitSpawner>(zoneSpawner);
    return limitedSpawner;
}

std::shared_ptr<LevelDynamicUnitSpawner> UnitSpawner::CreateDynamicSpawner(const GameUnitSpawner& zoneSpawner,
                                                                           const Handover& handover) {
    dynamicSpawner = std::make_shared<LevelDynamicUnitSpawner>(zoneSpawner);
    dynamicSpawner->DelegateActiveUnits(handover.activeUnits);
    dynamicSpawner->DelegateInGameEventUnits(handover.eventUnits);
    return dynamicSpawner;
}

void UnitSpawner::SetZoneLimitedSpawner() {
    GameZoneProfiler::Instance()->SetZone(*limitedSpawner);
    for (const auto& entry : limitedSpawner->limitedUnitDatas) {
        SpawnAccumulatedLimitedUnits(entry);
    }
}

void UnitSpawner::SetZoneDynamicSpawner() {
    // Queues a request for the whole limit without subtracting the units taken over; the spawner
    // itself holds back what exceeds the limit. The clamp keeps a negative limit from turning into
    // a huge insert count.
    unitsQueueToSpawn.insert(unitsQueueToSpawn.end(), std::max(dynamicSpawner->concurrentUnitLimit, 0), SpawnInfo{});
}

void UnitSpawner::ShuffleZoneSpawnersQueue() {
    Extensions::Shuffle(unitsQueueToSpawn, 0);
}

void UnitSpawner::SpawnAccumulatedLimitedUnits(const std::shared_ptr<LevelLimitedUnitData>& entry) {
    // With a limit of 5 and 3 on the field, two requests are queued. Calling this again before
    // they are served queues two more, but SpawnNextUnit checks the room again and returns null
    // for the surplus.
    unitsQueueToSpawn.insert(unitsQueueToSpawn.end(), std::max(entry->GetRequiredUnitCount(), 0), SpawnInfo{entry});
}

Routine UnitSpawner::Spawner() {
    co_await DelaySeconds(TICK_SECONDS);
    while (!GameManager::Instance()->IsGameStatusMatch(GameStatus::Success)) {
        // While the camera moves the queues only wait; nothing in them is dropped or lost.
        if (!GameManager::Instance()->cameraController->isMoving) {
            SpawnQueuedUnit();
            RespawnQueuedUnit();
            ReleaseHeldBackUnit();
        }
        co_await DelaySeconds(TICK_SECONDS);
    }
}

/// These kinds are collected on the floor, so they are to land on top of all that comes back.
bool UnitSpawner::MustWaitForRespawns(const Ref<Unit>& unit) const {
    return (unit->unitType == UnitType::Hive || unit->unitType == UnitType::Candy) && !unitsQueueToRespawn.empty();
}

void UnitSpawner::SpawnQueuedUnit() {
    if (unitsQueueToSpawn.empty()) {
        return;
    }
    // A held-back unit has already been taken from its supply and counts as active there, although
    // its node is switched off until ReleaseHeldBackUnit drops it in.
    if (const Ref<Unit> unit = SpawnFor(TakeFirst(unitsQueueToSpawn)); unit && MustWaitForRespawns(unit)) {
        unit->node->SetActive(false);
        lowPriorityUnitsQueueToSpawn.push_back(unit);
    }
}

void UnitSpawner::RespawnQueuedUnit() {
    if (unitsQueueToRespawn.empty()) {
        return;
    }
    const Ref<Unit> unit = TakeFirst(unitsQueueToRespawn);
    // The unit has already left the queue here, so the last one to come back finds it empty and
    // drops at once, whatever its kind.
    MustWaitForRespawns(unit) ? lowPriorityUnitsQueueToSpawn.push_back(unit) : DropIn(unit);
}

void UnitSpawner::ReleaseHeldBackUnit() {
    if (!lowPriorityUnitsQueueToSpawn.empty() && unitsQueueToSpawn.empty() && unitsQueueToRespawn.empty()) {
        DropIn(TakeFirst(lowPriorityUnitsQueueToSpawn));
    }
}

// A request names a limited supply, a popped unit whose supply has to be looked up, or neither,
// which means the endless supply. Null means that nothing falls for this request.
Ref<Unit> UnitSpawner::SpawnFor(const SpawnInfo& request) {
    std::shared_ptr<LevelLimitedUnitData> entry = request.limitedUnitData;
    if (request.replacedUnit) {
        entry = limitedSpawner->GetLevelLimitedUnitData(*request.replacedUnit);
        if (!entry) {
            QZDebugger::LogError("Null Value:", *request.replacedUnit);
            return nullptr;
        }
        // Makes the room for the replacement: at a limit of 5 with five listed, SpawnNextUnit
        // would refuse until this id is gone. It has to follow the lookup, which finds the supply
        // by the same id.
        entry->RemoveFromActiveUnitsList(*request.replacedUnit);
    }
    if (!entry) {
        return dynamicSpawner->SpawnNextUnit(LevelManager::Instance()->GetSpawnPosition());
    }
    // The zone may have changed since the request was queued, and a supply of the old zone must
    // not drop into the new one.
    if (!limitedSpawner->IsLevelLimitedUnitDataExist(entry)) {
        return nullptr;
    }
    const Ref<Unit> unit = entry->SpawnNextUnit(LevelManager::Instance()->GetSpawnPosition());
    if (unit && !entry->customData.empty()) {
        unit->ParseCustomData(entry->customData);
    }
    return unit;
}

// Keyed by id, so a unit reported twice before the flush gets one replacement. The two immediate
// cases flush everything that is waiting, not just this unit.
void UnitSpawner::AddUnitDataOnSpawnerQueue(UnitId instanceID, bool isLimitedUnit, PopResource resource) {
    spawnerQueueData[instanceID] = isLimitedUnit;
    if (resource == PopResource::Unknown || resource == PopResource::MissilePack) {
        SpawnNextUnits();
    }
}

// An endless unit gives up its place right away, while a limited one stays listed until SpawnFor,
// which needs the id to find its supply. Limited units that the current spawner does not know,
// such as those of an earlier zone, get no replacement.
void UnitSpawner::SpawnNextUnits() {
    for (const auto& [id, isLimited] : spawnerQueueData) {
        if (!isLimited && dynamicSpawner) {
            dynamicSpawner->RemoveFromActiveUnitsList(id);
            unitsQueueToSpawn.emplace_back();
        } else if (isLimited && limitedSpawner && limitedSpawner->GetLevelLimitedUnitData(id)) {
            unitsQueueToSpawn.push_back({.replacedUnit = id});
        }
    }
    spawnerQueueData.clear();
}

void UnitSpawner::FillDynamicSpawnerThroughGameState() {
    dynamicSpawner->FillRandomStackThroughGameState();
}

void UnitSpawner::RefreshLimitedSpawnerThroughGameState() {
    limitedSpawner->RefreshConcurrentLimitsThroughGameState();
}

void UnitSpawner::DelegateActiveUnitsToDynamicSpawner(const std::vector<Ref<Unit>>& units) {
    std::vector<UnitId> ids;
    std::ranges::transform(units, std::back_inserter(ids), &RefBase::InstanceId);
    dynamicSpawner->DelegateActiveUnits(ids);
    dynamicSpawner->concurrentUnitLimit = static_cast<int>(ids.size());
}

void UnitSpawner::AddSpawnedToBeUnitToColoredQueue(const UnitIdentity& identity) {
    dynamicSpawner->AddColoredUnitToQueue(identity);
}

// Goes around both supplies, so the unit uses up no stock and is not added to their active lists.
// It is switched off because the respawn queue takes inactive units, and DropIn switches it on
// again.
void UnitSpawner::SpawnAdditionalSpecificUnit(const UnitIdentity& identity) {
    const Ref<Unit> unit = ObjectPoolController::Instance()->GetUnit(GameUnitCatalog::Instance()->GetGameUnit(identity),
                                                                     LevelManager::Instance()->GetSpawnPosition());
    unit->node->SetActive(false);
    AddUnitToRespawnQueue(unit);
}

bool UnitSpawner::IsReadyToSpawnInventoryItems() const {
    return unitsQueueToSpawn.empty() && unitsQueueToRespawn.empty() && lowPriorityUnitsQueueToSpawn.empty();
}

void UnitSpawner::SetMaxSpawnAmount(const Goal& goal) {
    const UnitIdentity kind = Extensions::IgnoreDurability(goal.GetGoalIdentity());
    if (kind.type == UnitType::Balloon || kind.type == UnitType::PhotoCamera || kind.type == UnitType::Toaster) {
        int& amount = (*maxSpawnAmounts)[kind];
        // Several goals for one kind keep the largest score, not the sum: 5 and 8 give 8.
        amount = std::max(amount, goal.score);
    }
}

int UnitSpawner::GetMaxSpawnCount(const UnitIdentity& identity) {
    if (const auto found = maxSpawnAmounts->find(Extensions::IgnoreDurability(identity));
        found != maxSpawnAmounts->end()) {
        return found->second;
    }
    // Without a goal for the kind, balloons are practically unlimited and other kinds may not be
    // made at all.
    return identity.type == UnitType::Balloon ? UNLIMITED_BALLOONS : 0;
}

void UnitSpawner::CheckMaxSpawnAmounts(const UnitIdentity& identity) {
    const auto found = maxSpawnAmounts->find(Extensions::IgnoreDurability(identity));
    // Counts 2, 1, 0 and notifies once, on reaching 0. The test for a positive amount comes first,
    // so later units neither push it below zero nor notify again.
    if (found != maxSpawnAmounts->end() && found->second > 0 && --found->second == 0) {
        UnitsController::Instance()->CheckForSpawnListenerLimits(identity.type);
    }
}
