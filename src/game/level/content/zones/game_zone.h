#pragma once

#include "engine/core/ordered_set.h"
#include "game/level/content/zones/game_unit_spawner.h"

class Body;
class Chain;
class Collider;
class CustomShapedListener;
class GoalListener;
class LinkedUnit;
class Padlock;

/// A line in the world along which units enter a zone.
struct SpawnZone {
    void Describe(Fields& fields);

    Vec2 startPoint{0};
    Vec2 endPoint{0};
    Vec2 targetPoint{0};
};

struct SpawnPositionData {
    Vec2 position{0};
    /// The direction from the line to its target.
    Vec2 difference{0};
    float angle = 0;
};

/// One screen of a level. Zones are played one after the other, and those that wait are frozen.
class GameZone : public Component {
public:
    void Describe(Fields& fields) override;

    /// The square of `range` to each side of the zone's position.
    Rect Bounds() const;
    /// Serves the positions of all spawn lines in turn, in an order that is the same in every play.
    SpawnPositionData GetSpawnPosition();
    void InitializeSpawnPositionDatas();
    static std::vector<SpawnPositionData> GetSpawnPositions(const SpawnZone& spawnZone);
    /// For authoring: adds a line above the view.
    void AddSpawnZone();

    void AddGameplayPadlock(const Ref<Padlock>& padlock);
    void AddCustomShapedListener(const Ref<CustomShapedListener>& listener);
    /// Its padlocks, then its shaped listeners.
    std::vector<Ref<GoalListener>> GoalListeners() const;

    /// Stops the bodies, chains and linked units in the zone, or lets them go again.
    void FreezeItems(bool isActive);
    void Hide() { FreezeItems(true); }
    void Show() { FreezeItems(false); }

    Ref<GameUnitSpawner> gameUnitSpawner;
    std::vector<Ref<Padlock>> padlocks;
    std::vector<Ref<CustomShapedListener>> customShapedListeners;
    float range = 10;
    std::vector<SpawnZone> spawnZones;

protected:
    void Awake() override { InitializeSpawnPositionDatas(); }
    /// What is frozen goes back to its pool able to move.
    void OnDestroy() override { FreezeItems(false); }

private:
    void CollectFrozen(const Ref<Collider>& collider);
    bool TryToAddChain(const Ref<Node>& piece);
    bool TryToAddLinkedUnit(const Ref<Node>& piece);

    std::vector<SpawnPositionData> spawnPositionDatas;
    std::size_t spawnZonePositionIndex = 0;
    OrderedSet<Ref<Body>> freezeItems;
    OrderedSet<Ref<Chain>> chains;
    OrderedSet<Ref<LinkedUnit>> linkedUnits;
};
