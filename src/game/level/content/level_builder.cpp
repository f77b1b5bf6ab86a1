/*
 * Turns the records of a level generator into objects in the scene. BuildLevel runs the steps in a
 * fixed order, from the background up to the static units, and fetches the look of the active
 * environment once for the steps that dress something. Obstacles, decorations, propellers and
 * padlocks come out of the object pool through TakeAndPlace, while chains come from chainCreator
 * and units from their own records. What a build leaves for others to read is
 * zoneBasedStaticUnits, which is refilled whenever units are spawned with a generator.
 */
#include "game/level/content/level_builder.h"

#include "game/level/content/chains/chain_creator.h"
#include "game/level/content/goals/custom_shaped_listener.h"
#include "game/level/content/goals/padlock.h"
#include "game/level/content/scenery/foreground_object.h"
#include "game/level/content/scenery/map_generator.h"
#include "game/level/content/scenery/propeller.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"
#include "game/ui/catalogs/game_ui_template_catalog.h"

REGISTER_TYPE(LevelBuilder);

using namespace LevelEditor;

void LevelBuilder::Describe(Fields& fields) {
    fields.Required("chainCreator", chainCreator);
    fields.Required("levelObjectsParent", levelObjectsParent);
    fields("backgroundLayers", backgroundLayers);
}

void LevelBuilder::BuildLevel(const Ref<LevelGenerator>& levelGenerator) {
    const GameUiTemplate& look = GameUiTemplateCatalog::Instance()->GetActiveEnvironmentTemplate();
    levelGenerator->UpdateMapBackgrounds();
    levelGenerator->RemoveFooterObject();
    CreateBackgroundLayers(look);
    CreateObstacles(levelGenerator->ObstacleDatas(), look);
    CreateForegroundObjects(levelGenerator->ForegroundObjectDatas(), look);
    CreatePropellers(levelGenerator->PropellerDatas());
    // Reset comes before the free chains and is not repeated in CreatePadlocks, so the chains of
    // padlocks are added to the free ones after one common reset.
    chainCreator->Reset();
    // The null padlock marks these chains as free: CreateChain is told that there is no lock, and
    // no linking is done.
    CreateChains(levelGenerator->ChainDatas(), nullptr);
    CreatePadlocks(levelGenerator->PadlockDatas());
    InitializeCustomShapedListeners(levelGenerator->CustomShapedListeners());
    SpawnStaticUnits(levelGenerator->StaticObjectDatas(), levelGenerator);
}

Ref<Node> LevelBuilder::TakeAndPlace(ObjectType type, const SerializedTransform2D& transform) {
    const Ref<Node> object = ObjectPoolController::Instance()->GetObject(type);
    object->SetParent(levelObjectsParent);
    transform.Place(object);
    return object;
}

void LevelBuilder::CreateBackgroundLayers(const GameUiTemplate& look) {
    for (std::size_t index = 0; index < backgroundLayers.size(); ++index) {
        // With three renderers and a look of two sprites, the first two are replaced and the third
        // keeps what it showed. Only a look without any sprites clears the renderers, and sprites
        // beyond the last renderer are ignored.
        if (index < look.backgroundLayers.size()) {
            backgroundLayers[index]->SetSprite(look.backgroundLayers[index]);
        } else if (look.backgroundLayers.empty()) {
            backgroundLayers[index]->SetSprite({});
        }
    }
}

void LevelBuilder::CreateObstacles(const std::vector<ObstacleData>& records, const GameUiTemplate& look) {
    for (const ObstacleData& record : records) {
        // The type is parsed before anything is taken from the pool, so a record whose name is no
        // ObjectType is skipped and leaves no object behind.
        if (const auto type = ParseEnum<ObjectType>(record.obstacleType)) {
            MapGenerator::DressWalls(TakeAndPlace(*type, record.serializedTransform2D), look);
        }
    }
}

void LevelBuilder::CreateForegroundObjects(const std::vector<ForegroundObjectData>& records,
                                           const GameUiTemplate& look) {
    for (const ForegroundObjectData& record : records) {
        const ForegroundObjectDetail& detail = record.foregroundObjectDetail;
        const auto decoration = TakeAndPlace(record.objectType, record.serializedTransform2D)->Get<ForegroundObject>();
        decoration->Initialize(record.serializedTransform2D, detail);
        decoration->SetDetails(look.environmentType, detail.foregroundObjectType, detail.foregroundObjectTypeIndex);
    }
}

void LevelBuilder::CreatePropellers(const std::vector<PropellerData>& records) {
    for (const PropellerData& record : records) {
        if (const auto type = ParseEnum<ObjectType>(record.propellerType)) {
            TakeAndPlace(*type, record.serializedTransform2D)->Get<Propeller>()->SetHidgeJointMotorValue(record.speed);
        }
    }
}

void LevelBuilder::CreateChains(const std::vector<ChainObjectData>& records, const Ref<Padlock>& linkedPadlock) {
    for (const ChainObjectData& record : records) {
        const Ref<Chain> chain = chainCreator->CreateChain(record, bool(linkedPadlock));
        chain->node->SetParent(levelObjectsParent);
        if (linkedPadlock) {
            linkedPadlock->LinkWithChain(chain);
        }
    }
}

void LevelBuilder::CreatePadlocks(const std::vector<PadlockData>& records) {
    for (const PadlockData& record : records) {
        // Any padlock type other than Default gets the Itemlock object.
        const ObjectType type = record.padlockType == PadlockType::Default ? ObjectType::Padlock : ObjectType::Itemlock;
        const Ref<Padlock> padlock = TakeAndPlace(type, record.serializedTransform)->Get<Padlock>();
        // A pooled lock may have been used before, so it is reset before it gets its goal, its
        // zone and its chains.
        padlock->Reset();
        // Only the first pack becomes the goal. A record needs at least one, since at() throws on
        // an empty list.
        padlock->SetGoal(std::make_shared<Goal>(record.gameUnitPacks.at(0)));
        // A lock with a zone moves from levelObjectsParent to the node of that zone, which also
        // learns of the lock. Without a zone it stays where TakeAndPlace put it.
        if (record.gameZone) {
            padlock->node->SetParent(record.gameZone->node);
            record.gameZone->AddGameplayPadlock(padlock);
        }
        CreateChains(record.chainObjectDatas, padlock);
    }
}

void LevelBuilder::InitializeCustomShapedListeners(const std::vector<Ref<CustomShapedListener>>& listeners) {
    // Listeners are not pooled: they already exist in the level's scene and only get their goal
    // and are announced to their zone. Both the first pack and the zone must be set.
    for (const Ref<CustomShapedListener>& listener : listeners) {
        listener->SetGoal(std::make_shared<Goal>(listener->gameUnitPacks.at(0)));
        listener->gameZone->AddCustomShapedListener(listener);
    }
}

void LevelBuilder::SpawnStaticUnits(const std::vector<StaticObjectData>& records,
                                    const Ref<LevelGenerator>& levelGenerator) {
    // Without a generator the lists of an earlier build stay as they are, and the new units are
    // not filed.
    if (levelGenerator) {
        zoneBasedStaticUnits.clear();
        for (const Ref<GameZone>& zone : levelGenerator->gameZones) {
            zoneBasedStaticUnits.try_emplace(zone);
        }
    }
    UnitsController::Instance()->linkedUnitPieceSortingIndex = 0;
    for (const StaticObjectData& record : records) {
        const Ref<Unit> unit = record.TakeUnit();
        unit->node->SetParent(record.parentObject ? record.parentObject : levelObjectsParent);
        // A caged unit is treated like a kinematic one here, even if its record does not say that
        // it is kinematic.
        unit->SetRigidbody(record.isKinematic || HasAnyFlag(record.unitState, UnitState::Caged));
        record.SetUpKind(unit);
        if (levelGenerator) {
            GroupStaticObjectsByGameZone(*levelGenerator, unit);
        }
    }
}

void LevelBuilder::GroupStaticObjectsByGameZone(const LevelGenerator& levelGenerator, const Ref<Unit>& staticUnit) {
    // The first zone that contains the unit takes it, so where zones overlap, the earlier one in
    // gameZones wins. A unit outside the zones is listed nowhere.
    for (const Ref<GameZone>& zone : levelGenerator.gameZones) {
        if (zone->Bounds().Contains(staticUnit->OriginPosition())) {
            zoneBasedStaticUnits[zone].push_back(staticUnit->InstanceId());
            return;
        }
    }
}
