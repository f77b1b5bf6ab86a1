/*
 * Registers the four kinds of style entry and describes their fields, each adding its own value to
 * the id that the base class describes.
 */
#include "game/level_ui/styles/stylized_asset.h"

#include "engine/core/fields.h"

REGISTER_TYPE(StylizedColor);
REGISTER_TYPE(StylizedMaterial);
REGISTER_TYPE(StylizedSprite);
REGISTER_TYPE(StylizedGameObject);

void StylizedAsset::Describe(Fields& fields) {
    fields.Required("assetID", assetID);
}

void StylizedColor::Describe(Fields& fields) {
    StylizedAsset::Describe(fields);
    fields.Required("color", color);
}

void StylizedMaterial::Describe(Fields& fields) {
    StylizedAsset::Describe(fields);
    fields.Required("underlayColor", underlayColor);
}

void StylizedSprite::Describe(Fields& fields) {
    StylizedAsset::Describe(fields);
    // Not required, unlike the other values here, because an entry may exist before its picture
    // does.
    fields("sprite", sprite);
}

void StylizedGameObject::Describe(Fields& fields) {
    StylizedAsset::Describe(fields);
    fields.Required("gameObject", gameObject);
}
