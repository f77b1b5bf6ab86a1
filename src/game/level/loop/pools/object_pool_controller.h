#pragma once

#include "engine/assets/prefab.h"
#include "engine/particles/particle_system.h"
#include "game/foundation/catalog.h"
#include "game/foundation/singleton.h"
#include "game/level/loop/pools/object_type.h"
#include "game/level/pieces/unit_identity.h"

#include <deque>
#include <map>
#include <set>

class GameUnit;
class PoolObject;
class StateObject;
class Unit;

/// The prefab of each pool. A feature adds its own in a file under catalogs/level/PoolCatalog/.
class PoolCatalog : public SingletonScriptableObject<PoolCatalog> {
public:
    void Describe(Fields& fields) override;

    std::map<ObjectType, Prefab> prefabs;
    /// How many objects a pool starts with.
    std::map<ObjectType, int> initialObjectCounts;
};

/// Hands out the objects that come and go in numbers, and takes them back. A pool is made when it is first asked for,
/// and has no limit. Asking for an object that the `PoolCatalog` lacks throws.
class ObjectPoolController : public Singleton<ObjectPoolController> {
public:
    struct Pool {
        /// Gives back every object that is out.
        void Reset();

        Prefab prefab;
        std::set<Ref<Node>> activeObjects;
        std::deque<Ref<Node>> objectsQue;
    };

    /// An active object, which the caller places and parents.
    Ref<Node> GetObject(ObjectType type);
    template <class T>
    Ref<T> GetObject(ObjectType type) {
        return GetObject(type)->Get<T>();
    }
    /// Takes an object back, kills the tweens of its node, and takes it off the list that the level's end waits for.
    /// One that is dead or from no pool is ignored.
    void ResetObject(const AnyNode& object);
    /// The same for a piece, which also gives up its pin, and its locks if asked.
    void ResetObject(const Ref<Unit>& unit, bool clearUnitState);
    /// Gives an object back after that many unscaled seconds, unless the cancellation comes first; a pool that is gone
    /// by then takes nothing.
    static Task ResetObjectLater(Ref<Node> object, float seconds, CancellationToken cancellation);
    void ResetAllActiveObjects(const std::vector<ObjectType>& exceptions = {});
    Pool& GetObjectPool(ObjectType type);
    /// An object that belongs to no pool.
    static Ref<Node> CreateObjectFromPrefabOnce(const Prefab& prefab, Vec2 position);

    static ObjectType GetObjectType(const UnitIdentity& identity);
    static ObjectType GetObjectType(UnitState state);

    /// A piece that is ready on the play field. Only golden boosters need an `objectType`.
    Ref<Unit> GetUnit(const std::shared_ptr<GameUnit>& gameUnit, Vec2 position, UnitState state = UnitState::Unlocked,
                      UnitStyle style = UnitStyle::Default, std::optional<ObjectType> objectType = {});
    /// A second piece of the same kind, place, locks and style.
    Ref<Unit> DuplicateUnit(const Ref<Unit>& unit);
    /// The overlay of a lock layer, fitted to the piece on `parent`.
    Ref<StateObject> GetStateObject(UnitState state, const AnyNode& parent);

    /// An effect on the play field. With `autoDestroy` it gives itself back when it has died out; a `destroyDelay`
    /// other than 0 leaves that to the prefab's own stop action.
    Ref<ParticleSystem> GetParticleEffect(ObjectType type, Vec2 position, float destroyDelay = 0, bool play = true,
                                          bool autoDestroy = true, bool withChildren = true);
    /// A piece's pop, turned like the piece and in one of the effect's variants.
    Ref<ParticleSystem> GetParticleEffect(const Ref<Unit>& unit, ObjectType type, int particleIndex, Vec2 position,
                                          float delay = 0);

    /// Raised for each piece that is put on the play field.
    static inline Signal<const UnitIdentity&> OnAnyUnitSpawned;
    /// For photo cameras and toasters, which announce what they count for themselves.
    static void OnAnyUnitSpawnedExternalCall(const UnitIdentity& identity) { OnAnyUnitSpawned(identity); }

private:
    Ref<Node> CreateObject(ObjectType type, const Prefab& prefab);
    void Prewarm(ObjectType type, Pool& pool);
    void Shelve(PoolObject& marker, Pool& pool);

    std::map<ObjectType, Pool> objectPoolDictionary;
};
