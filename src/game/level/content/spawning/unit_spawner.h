#pragma once

#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "game/level/content/spawning/level_dynamic_unit_spawner.h"
#include "game/level/content/spawning/level_limited_unit_spawner.h"

#include <deque>

class Goal;
enum class InventoryItemType;
enum class PopResource;

/// Keeps the field filled. Each tick it drops at most one new unit, one that was sent back to the top, and one that was
/// held back.
class UnitSpawner : public Component {
public:
    /// What a new zone takes over.
    struct Handover {
        std::vector<UnitId> activeUnits;
        std::vector<UnitIdentityWithUnitState> eventUnits;
    };

    void StartSpawner();
    void StopSpawner() { loop.Stop(); }
    /// Forgets the spawners and the maximum amounts of the last level.
    void Reset();

    /// The units of the zone before, or else the new zone's placed ones if it asks for that.
    Handover GetPreviousDynamicSpawnerUnits(const GameUnitSpawner& zoneSpawner,
                                            const std::vector<UnitId>& staticUnits) const;
    std::shared_ptr<LevelLimitedUnitSpawner> CreateLimitedSpawner(const GameUnitSpawner& zoneSpawner);
    std::shared_ptr<LevelDynamicUnitSpawner> CreateDynamicSpawner(const GameUnitSpawner& zoneSpawner,
                                                                  const Handover& handover);
    /// These queue the first units of a zone.
    void SetZoneLimitedSpawner();
    void SetZoneDynamicSpawner();
    void ShuffleZoneSpawnersQueue();

    /// Asks for a popped unit's replacement, which as a rule waits for the end of the pop action.
    void AddUnitDataOnSpawnerQueue(UnitId instanceID, bool isLimitedUnit, PopResource resource);
    void SpawnNextUnits();
    /// Queues as many units as the supply is below its limit.
    void SpawnAccumulatedLimitedUnits(const std::shared_ptr<LevelLimitedUnitData>& entry);
    void FillDynamicSpawnerThroughGameState();
    void RefreshLimitedSpawnerThroughGameState();
    /// The field is then limited to as many units as these.
    void DelegateActiveUnitsToDynamicSpawner(const std::vector<Ref<Unit>>& units);
    void AddSpawnedToBeUnitToColoredQueue(const UnitIdentity& identity);
    /// Takes an inactive unit.
    void AddUnitToRespawnQueue(Ref<Unit> unit) { unitsQueueToRespawn.push_back(std::move(unit)); }
    void SpawnAdditionalSpecificUnit(const UnitIdentity& identity);

    /// Recycles the units that the camera has left behind. The direction is 1 in a level that leads down, else -1.
    void RespawnUnits(std::vector<Ref<Unit>> allActiveUnits, int gameDirection);
    /// Puts a unit back at the top at once, free to fall.
    static void RespawnUnit(const Ref<Unit>& unit);

    bool IsReadyToSpawnInventoryItems() const;
    /// Puts boosters in the places of plain bubbles, and charges those that are not `rewardedItems`.
    Task SpawnInventoryItems(std::vector<InventoryItemType> items, int mergedBubbleCount,
                             std::vector<InventoryItemType> rewardedItems = {});
    static UnitIdentity CastInventoryItem(InventoryItemType item);

    /// Keeps the pieces that make balloons, photos and toasts from making more than the goal needs.
    static void SetMaxSpawnAmount(const Goal& goal);
    static int GetMaxSpawnCount(const UnitIdentity& identity);

    std::shared_ptr<LevelDynamicUnitSpawner> dynamicSpawner;
    std::shared_ptr<LevelLimitedUnitSpawner> limitedSpawner;

protected:
    void Awake() override;
    void Start() override;

private:
    /// With neither member, a unit of the endless supply.
    struct SpawnInfo {
        std::shared_ptr<LevelLimitedUnitData> limitedUnitData;
        /// A popped unit whose limited supply is to drop another.
        std::optional<UnitId> replacedUnit;
    };

    Routine Spawner();
    void SpawnQueuedUnit();
    void RespawnQueuedUnit();
    void ReleaseHeldBackUnit();
    bool MustWaitForRespawns(const Ref<Unit>& unit) const;
    Ref<Unit> SpawnFor(const SpawnInfo& request);
    void Recycle(const Ref<Unit>& unit);
    void CheckMaxSpawnAmounts(const UnitIdentity& identity);

    std::deque<SpawnInfo> unitsQueueToSpawn;
    std::deque<Ref<Unit>> unitsQueueToRespawn;
    std::deque<Ref<Unit>> lowPriorityUnitsQueueToSpawn;
    /// The popped units that will ask for a replacement, and whether each was of a limited supply.
    OrderedMap<UnitId, bool> spawnerQueueData;
    Routine loop;
};
