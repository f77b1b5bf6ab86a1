/*
 * Lends out nodes by object type and takes them back for reuse. Each type has a pool with its
 * prefab, a queue of free nodes and a set of those in use; a PoolObject marker on the node records
 * its type and whether it is free. GetObject takes from the queue or creates a node, and
 * ResetObject deactivates one and shelves it. Pieces, lock overlays and particle effects are built
 * on top of that, and have to set whatever Shelve does not restore.
 */
#include "game/level/loop/pools/object_pool_controller.h"

#include "engine/animation/tween.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/pool_object.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/locks/state_object.h"
#include "game/level/pieces/unit.h"
#include "game/services/analytics/event_logger.h"

namespace {

/// Lifts an overlay above the several sprites of a booster.
constexpr int BOOSTER_OVERLAY_MARGIN = 10;

} // namespace

REGISTER_TYPE(PoolCatalog);
REGISTER_TYPE(ObjectPoolController);

void PoolCatalog::Describe(Fields& fields) {
    fields("prefabs", prefabs);
    fields("initialObjectCounts", initialObjectCounts);
}

void ObjectPoolController::Pool::Reset() {
    // Giving one back may give back others, or hand out new ones, which then stay out.
    for (const Ref<Node>& object : std::vector(activeObjects.begin(), activeObjects.end())) {
        if (activeObjects.contains(object)) {
            Instance()->ResetObject(object);
        }
    }
    // ResetObject returns early for nodes that no longer exist and leaves them in the set, so they
    // are dropped here.
    std::erase_if(activeObjects, [](const Ref<Node>& object) { return !object; });
}

ObjectPoolController::Pool& ObjectPoolController::GetObjectPool(ObjectType type) {
    if (const auto found = objectPoolDictionary.find(type); found != objectPoolDictionary.end()) {
        return found->second;
    }
    const auto& prefabs = PoolCatalog::Instance()->prefabs;
    const auto entry = prefabs.find(type);
    // A type missing from the catalog still gets a pool, with an empty prefab. The error comes
    // only when CreateObject is asked for a node.
    return objectPoolDictionary[type] = {.prefab = entry != prefabs.end() ? entry->second : Prefab()};
}

Ref<Node> ObjectPoolController::CreateObject(ObjectType type, const Prefab& prefab) {
    if (!prefab) {
        throw std::out_of_range(fmt::format("catalogs/level/PoolCatalog has no prefab for {}", EnumName(type)));
    }
    const Ref<Node> object = Instantiate(prefab, this);
    // Without the marker ResetObject could not tell which pool a node belongs to and would ignore
    // it, so it is added where the prefab has none.
    object->GetOrAdd<PoolObject>()->objectType = type;
    return object;
}

void ObjectPoolController::Prewarm(ObjectType type, Pool& pool) {
    const auto& counts = PoolCatalog::Instance()->initialObjectCounts;
    const auto found = counts.find(type);
    // A type without an entry makes nothing in advance. With an entry of 10, ten nodes are shelved
    // and the request that caused this takes the first.
    for (int made = 0; found != counts.end() && made < found->second; ++made) {
        const Ref<Node> object = CreateObject(type, pool.prefab);
        object->SetActive(false);
        Shelve(*object->Get<PoolObject>(), pool);
    }
}

Ref<Node> ObjectPoolController::GetObject(ObjectType type) {
    Pool& pool = GetObjectPool(type);
    // True on the first request, and again whenever nothing is either in use or queued.
    if (pool.activeObjects.empty() && pool.objectsQue.empty()) {
        Prewarm(type, pool);
    }

    Ref<Node> object;
    // Queued nodes that have since been destroyed are thrown away here. The queue is first in,
    // first out, so the node that has been free longest is reused first.
    while (!object && !pool.objectsQue.empty()) {
        object = pool.objectsQue.front();
        pool.objectsQue.pop_front();
    }
    if (!object) {
        object = CreateObject(type, pool.prefab);
    }

    // Cleared before activation, so if activating the node gives it straight back, that counts as
    // a proper return and not as a duplicate.
    object->Get<PoolObject>()->isFree = false;
    // A node that was already marked as in use is logged and still handed out.
    if (!pool.activeObjects.insert(object).second) {
        EventLogger::LogPoolObjectDuplicated(EnumName(type));
    }
    object->SetActive(true);
    return object;
}

Task ObjectPoolController::ResetObjectLater(Ref<Node> object, float seconds, CancellationToken cancellation) {
    // The delay is in milliseconds, so 1.5 seconds becomes 1500, and it ignores the game's time
    // scale.
    co_await UnscaledDelay(seconds * 1000, cancellation);
    // Both may be gone after the wait. A node given back and lent out again meanwhile passes this
    // test, so it is up to the caller's token to stop a reset that is out of date.
    if (object && Instance()) {
        Instance()->ResetObject(object);
    }
}

void ObjectPoolController::ResetObject(const Ref<Unit>& unit, bool clearUnitState) {
    unit->SetKinematicPin();
    // The lock is cleared while the piece is still active and in its place; the overload below
    // deactivates and moves it.
    if (clearUnitState && !unit->IsUnlocked()) {
        unit->ClearUnitState();
    }
    ResetObject(unit->node);
}

void ObjectPoolController::ResetObject(const AnyNode& borrowed) {
    // A copy: the caller's reference may be a field that the hooks below clear.
    const Ref<Node> object = borrowed;
    const Ref<PoolObject> marker = object ? object->Get<PoolObject>() : nullptr;
    // Null, and nodes that carry no marker, are left alone.
    if (!marker) {
        return;
    }
    // Marked free before deactivation. If a hook of SetActive(false) gives the same node back
    // again, that inner call sees it as free and does not queue it too.
    const bool wasFree = std::exchange(marker->isFree, true);
    Pool& pool = GetObjectPool(marker->objectType);
    pool.activeObjects.erase(object);
    object->SetActive(false);
    // A tween left running on the node would go on moving it in its next use.
    Tween::KillTarget(object);
    if (const Ref<GameManager>& game = GameManager::Instance()) {
        game->RemoveFromWaitingObjectsToFinishGame(object);
    }

    // Shelving comes after the hooks, so the node cannot be lent out again halfway through its
    // return. A second return is logged and not queued, since a node queued twice would go to two
    // borrowers.
    if (!wasFree) {
        Shelve(*marker, pool);
    } else {
        EventLogger::LogDuplicateObjectError(EnumName(marker->objectType));
    }
}

// Position and rotation are cleared but scale is not, so borrowers that care set it themselves, as
// GetStateObject and GetParticleEffect do.
void ObjectPoolController::Shelve(PoolObject& marker, Pool& pool) {
    marker.isFree = true;
    pool.objectsQue.push_back(marker.node);
    marker.node->SetParent(this, false);
    marker.node->SetLocalPosition({});
    marker.node->SetLocalRotation(0);
}

void ObjectPoolController::ResetAllActiveObjects(const std::vector<ObjectType>& exceptions) {
    // Raised while the objects are still out, so listeners can let go of them before the pools
    // take them back.
    CommonSignals::OnBeforeObjectPoolReset();
    for (auto& [type, pool] : objectPoolDictionary) {
        if (std::ranges::find(exceptions, type) == exceptions.end()) {
            pool.Reset();
        }
    }
}

Ref<Node> ObjectPoolController::CreateObjectFromPrefabOnce(const Prefab& prefab, Vec2 position) {
    // The result belongs to no pool: no marker is added here and no pool keeps track of it.
    return InstantiateAt(prefab, position);
}

ObjectType ObjectPoolController::GetObjectType(const UnitIdentity& identity) {
    if (identity.type == UnitType::Booster) {
        return identity.boosterType == BoosterType::Bomb ? ObjectType::Bomb : ObjectType::Rocket;
    }
    // Matching goes by enum name, so a new unit type needs an ObjectType spelled the same way.
    // Otherwise it comes out as a Bubble.
    return ParseEnum<ObjectType>(EnumName(identity.type)).value_or(ObjectType::Bubble);
}

ObjectType ObjectPoolController::GetObjectType(UnitState state) {
    switch (state) {
    case UnitState::FrozenLocked:
        return ObjectType::FrozenStateObject;
    case UnitState::Caged:
        return ObjectType::CageStateObject;
    // Every state other than frozen and caged gets the chain overlay, an unlocked one included, so
    // callers should ask only for locked pieces.
    default:
        return ObjectType::ChainLockedStateObject;
    }
}

Ref<Unit> ObjectPoolController::GetUnit(const std::shared_ptr<GameUnit>& gameUnit, Vec2 position, UnitState state,
                                        UnitStyle style, std::optional<ObjectType> objectType) {
    const UnitIdentity identity = gameUnit->GetUnitIdentity();
    const Ref<Unit> unit = GetObject<Unit>(objectType.value_or(GetObjectType(identity)));
    unit->node->SetParent(UnitsController::Instance()->unitsParent, false);
    unit->node->SetPosition(position);
    unit->Reset();

    std::vector<Ref<Unit>>& activeUnits = UnitsController::Instance()->allActiveUnits;
    // Boosters go to the front of the list and other pieces to the end. The type is read before
    // Initialize, so the pooled piece must already carry it.
    activeUnits.insert(unit->unitType == UnitType::Booster ? activeUnits.begin() : activeUnits.end(), unit);
    if (identity.type != UnitType::PhotoCamera && identity.type != UnitType::Toaster) {
        // Raised before Initialize, so listeners get the identity and cannot count on the piece
        // being ready.
        OnAnyUnitSpawned(identity);
    }

    unit->Initialize(gameUnit);
    if (const Ref<IStylizable> stylizable = unit.As<IStylizable>()) {
        stylizable->SetStyle(style);
    }
    // The state comes last, when the piece already has its template and style.
    unit->InitializeUnitState(state);
    return unit;
}

Ref<Unit> ObjectPoolController::DuplicateUnit(const Ref<Unit>& unit) {
    const Ref<IStylizable> stylizable = unit.As<IStylizable>();
    const UnitStyle style = stylizable ? stylizable->Style() : UnitStyle::Default;
    // Only template, position, state and style carry over. The copy goes through the same steps as
    // a new piece and is announced as one.
    return GetUnit(unit->Template(), unit->node->Position(), unit->unitState, style);
}

Ref<StateObject> ObjectPoolController::GetStateObject(UnitState state, const AnyNode& parent) {
    const Ref<StateObject> overlay = GetObject<StateObject>(GetObjectType(state));
    overlay->node->SetParent(parent, false);
    overlay->node->SetLocalScale(1);
    overlay->node->SetLocalPosition({});
    overlay->node->SetLocalRotation(0);
    // The overlay takes over the layer of its piece, since a pooled one still has the layer of its
    // last use.
    overlay->node->SetLayer(parent->Layer());

    // The parent must hold a Unit, as the result is used without a test.
    const Ref<Unit> unit = parent->Get<Unit>();
    overlay->FitTo(*unit);
    overlay->SetSortingOrderMargin(unit->unitType == UnitType::Booster ? BOOSTER_OVERLAY_MARGIN : 0);
    return overlay;
}

Ref<ParticleSystem> ObjectPoolController::GetParticleEffect(ObjectType type, Vec2 position, float destroyDelay,
                                                            bool play, bool autoDestroy, bool withChildren) {
    const Ref<ParticleSystem> effect = GetObject<ParticleSystem>(type);
    // Without a UnitsController the effect stays where the pool keeps it and is only moved to the
    // position.
    if (const Ref<UnitsController>& units = UnitsController::Instance()) {
        effect->node->SetParent(units->effectsParent, false);
    }
    effect->node->SetPosition(position);
    effect->node->SetLocalScale(1);
    if (play) {
        effect->Play(withChildren);
    }
    if (destroyDelay == 0) {
        // Written both ways, because a pooled effect keeps the setting of its last use. With a
        // delay other than 0 the setting stays as it was and autoDestroy has no say.
        effect->Settings().stopAction = autoDestroy ? ParticleStopAction::Callback : ParticleStopAction::None;
    }
    return effect;
}

Ref<ParticleSystem> ObjectPoolController::GetParticleEffect(const Ref<Unit>& unit, ObjectType type, int particleIndex,
                                                            Vec2 position, float delay) {
    const Ref<ParticleSystem> effect = GetParticleEffect(type, position, delay);
    effect->Settings().rotation = unit->node->Rotation();
    for (const Ref<ParticleSystem>& layer : effect->node->GetAllInChildren<ParticleSystem>()) {
        // A layer that mixes its sprites and colours at random has no variants.
        if (layer->Settings().variant >= 0) {
            // An index of -1 becomes variant 0. Stored as it is, it would mark the layer as having
            // no variants, and the test above would skip that layer in later uses.
            layer->Settings().variant = std::max(particleIndex, 0);
        }
    }
    return effect;
}
