/*
 * Brings a level's placed units from their records onto the field. TakeUnit comes first and yields
 * the unit at its place; SetUpKind then gives that unit what its kind needs. Neither applies
 * parentObject or isKinematic, which stay with the caller.
 */
#include "game/level/content/records/static_object.h"

#include "game/foundation/constants.h"
#include "game/foundation/signals.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/level_layers.h"

REGISTER_TYPE(StaticObjectGenerator);

void StaticObjectData::Describe(Fields& fields) {
    fields.Required("detailedGameUnit", detailedGameUnit);
    fields("unitState", unitState);
    fields("parentObject", parentObject);
    fields("isKinematic", isKinematic);
    fields("serializedTransform2D", serializedTransform2D);
    fields("relatedDetailedGameUnits", relatedDetailedGameUnits);
    fields("customData", customData);
}

Ref<Unit> StaticObjectData::TakeUnit() const {
    const Ref<Unit> unit =
        ObjectPoolController::Instance()->GetUnit(detailedGameUnit, serializedTransform2D.position, unitState);
    unit->node->SetTag(LevelTags::CREATED_BY_LEVEL_BUILDER);
    // The pool was given only the position; rotation and scale come from here.
    serializedTransform2D.Place(unit);
    return unit;
}

void StaticObjectData::SetUpKind(const Ref<Unit>& unit) const {
    unit->OnPlaced(relatedDetailedGameUnits, customData);
    // Units of other kinds skip this. The size is set before the signal, so that listeners meet a
    // booster that already has it.
    if (const Ref<Booster> booster = unit.As<Booster>()) {
        booster->SetSize(Constants::MERGED_BUBBLES_MIN_LIMIT);
        LevelSignals::OnAnyBoosterSpawn(booster, BoosterSpawnResource::StaticUnit);
    }
}

void StaticObjectGenerator::Describe(Fields& fields) {
    fields("allStaticObjectDatas", allStaticObjectDatas);
}
