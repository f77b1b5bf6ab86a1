/*
 * Names the members of a level's records for Fields and turns scene nodes into records of their
 * place and back. The Describe methods nest: a padlock names its packs and chains, a chain its
 * parts, and a part the unit on it. SerializedTransform2D is shared by most of them; its
 * constructor reads a node and Place writes one. The text keys belong to the stored form, so
 * renaming a member must leave its key alone.
 */
#include "engine/core/fields.h"
#include "game/level/content/records/custom_data.h"
#include "game/level/content/records/map_records.h"
#include "game/level/content/records/padlock_data.h"
#include "game/level/content/zones/game_zone.h"

// The fixed amount and the range are both named, whichever of them multipleValue selects.
void GameUnitPack::Describe(Fields& fields) {
    fields.Required("gameUnit", gameUnit);
    fields("unitState", unitState);
    fields("value", value);
    fields("multipleValue", multipleValue);
    fields("valueMax", valueMax);
    fields("valueMin", valueMin);
    fields("customData", customData);
}

void LimitedGameUnitPack::Describe(Fields& fields) {
    fields.Required("gameUnit", gameUnit);
    fields("unitState", unitState);
    fields("value", value);
    fields("syncUnitCounts", syncUnitCounts);
    fields("maxActiveUnitCount", maxActiveUnitCount);
    fields("minActiveUnitCount", minActiveUnitCount);
    fields("customData", customData);
}

// Packs match by the pointer to their unit, so a separate GameUnit with equal contents is not
// found. The unit's state and the amount play no part, and a second pack of the same unit stays.
// Erasing shifts the later packs, which invalidates iterators to them.
void RemoveFirstPack(std::vector<GameUnitPack>& packs, const std::shared_ptr<GameUnit>& gameUnit) {
    if (const auto found = std::ranges::find(packs, gameUnit, &GameUnitPack::gameUnit); found != packs.end()) {
        packs.erase(found);
    }
}

// Uses the same pointer comparison as RemoveFirstPack, so true means that a call of that would
// remove a pack.
bool HasPack(const std::vector<GameUnitPack>& packs, const std::shared_ptr<GameUnit>& gameUnit) {
    return std::ranges::find(packs, gameUnit, &GameUnitPack::gameUnit) != packs.end();
}

// Position and rotation are world values in both modes; only the scale differs. For a node scaled
// 2 under a parent scaled 3, the default records 6 and useLocalScale records 2.
SerializedTransform2D::SerializedTransform2D(const AnyNode& node, bool useLocalScale)
    : position(node->Position()), rotation(node->Rotation()),
      scale(useLocalScale ? node->LocalScale() : node->WorldScale()) {}

void SerializedTransform2D::Describe(Fields& fields) {
    fields("position", position);
    fields("rotation", rotation);
    fields("scale", scale);
}

// The recorded scale becomes the local one. A record with world scale therefore restores the size
// only under a parent of scale 1, while one with local scale fits a parent scaled like the first.
void SerializedTransform2D::Place(const AnyNode& node) const {
    node->SetPosition(position);
    node->SetRotation(rotation);
    node->SetLocalScale(scale);
}

// Records one child, found by name, with its local scale, as it goes back under a cannon that has
// a scale of its own. Renaming that child breaks this lookup.
CannonData::CannonData(const AnyNode& cannon)
    : childObjectsTransforms{SerializedTransform2D(cannon->Find("BodyPivot"), true)} {}

void CannonData::Describe(Fields& fields) {
    fields("childObjectsTransforms", childObjectsTransforms);
}

void CrusherData::Describe(Fields& fields) {
    fields("rawMaterialAmount", rawMaterialAmount);
}

void CustomLiveData::Describe(Fields& fields) {
    fields("customLive", customLive);
}

void LinkedUnitData::Describe(Fields& fields) {
    fields("firstPosition", firstPosition);
    fields("lastPosition", lastPosition);
    fields("isLastPieceKinematic", isLastPieceKinematic);
    fields("pieceCount", pieceCount);
}

void ChainPartData::Describe(Fields& fields) {
    fields("along", along);
    fields("isKinematic", isKinematic);
    fields("isPivot", isPivot);
    fields("staticObjectData", staticObjectData);
}

void ChainObjectData::Describe(Fields& fields) {
    fields("chainType", chainType);
    fields("firstPosition", firstPosition);
    fields("lastPosition", lastPosition);
    fields("chainPartDatas", chainPartDatas);
}

// The header only declares GameZone; its full type comes from the include above.
void PadlockData::Describe(Fields& fields) {
    fields("padlockType", padlockType);
    fields.Required("gameZone", gameZone);
    fields.Required("gameUnitPacks", gameUnitPacks);
    fields("chainObjectDatas", chainObjectDatas);
    fields("serializedTransform", serializedTransform);
}

void ObstacleData::Describe(Fields& fields) {
    fields("obstacleType", obstacleType);
    fields("serializedTransform2D", serializedTransform2D);
}

void PropellerData::Describe(Fields& fields) {
    fields("propellerType", propellerType);
    fields("speed", speed);
    fields("serializedTransform2D", serializedTransform2D);
}

// Environment, size and index together pick the picture, so none of the three means much alone.
void ForegroundObjectDetail::Describe(Fields& fields) {
    fields("sortingOrder", sortingOrder);
    fields("environmentType", environmentType);
    fields("foregroundObjectType", foregroundObjectType);
    fields("foregroundObjectTypeIndex", foregroundObjectTypeIndex);
}

void ForegroundObjectData::Describe(Fields& fields) {
    fields("objectType", objectType);
    fields("serializedTransform2D", serializedTransform2D);
    fields("foregroundObjectDetail", foregroundObjectDetail);
}
