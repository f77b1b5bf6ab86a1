/*
 * Makes the records of authored units. The base copies its data and adds the present transform; a
 * PaintSpinner or SurprisePack starts from that copy and can put its own settings into customData
 * as JSON. Since ToData is virtual, a chain that holds a StaticObject gets the full record of the
 * derived kind.
 */
#include "game/level/content/authoring/static_object.h"

#include "engine/core/json.h"

REGISTER_TYPE(LevelEditor::StaticObject);
REGISTER_TYPE(LevelEditor::PaintSpinner);
REGISTER_TYPE(LevelEditor::SurprisePack);

namespace LevelEditor {

void StaticObject::Describe(Fields& fields) {
    fields.Required("gameUnit", data.detailedGameUnit);
    fields("unitState", data.unitState);
    fields("parentObject", data.parentObject);
    fields("isKinematic", data.isKinematic);
    fields("relatedGameUnits", data.relatedDetailedGameUnits);
    fields("customData", data.customData);
}

StaticObjectData StaticObject::ToData() const {
    // The change is made to a copy, so the authored data stays as it was.
    StaticObjectData placed = data;
    placed.serializedTransform2D = SerializedTransform2D(node);
    return placed;
}

void PaintSpinner::Describe(Fields& fields) {
    StaticObject::Describe(fields);
    fields("targetBubbleCount", targetBubbleCount);
}

StaticObjectData PaintSpinner::ToData() const {
    StaticObjectData placed = StaticObject::ToData();
    // Replaces any custom data from the base: a count of 3 is stored as the text 3.
    placed.customData = Json::Write(targetBubbleCount);
    return placed;
}

void SurprisePack::Describe(Fields& fields) {
    StaticObject::Describe(fields);
    fields("spawnRatios", spawnRatios);
}

StaticObjectData SurprisePack::ToData() const {
    StaticObjectData placed = StaticObject::ToData();
    if (!spawnRatios.ratios.empty()) {
        placed.customData = Json::Write(spawnRatios);
    }
    return placed;
}

} // namespace LevelEditor
