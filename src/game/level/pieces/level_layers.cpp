/*
 * Loads the layer masks from a configuration document and shares them with all callers. The first
 * call of Get reads the document, and later ones return the same constant object.
 */
#include "game/level/pieces/level_layers.h"

#include "engine/assets/assets.h"

const LevelMasks& LevelMasks::Get() {
    // A static local is initialised once, even when several threads arrive together.
    static const auto masks = FromAsset<LevelMasks>(Assets::Document("config/level_masks.yaml"));
    return masks;
}

void LevelMasks::Describe(Fields& fields) {
    fields.Required("unitsTargetLayer", unitsTargetLayer);
    fields.Required("bombsTargetLayer", bombsTargetLayer);
    fields.Required("inputTargetLayer", inputTargetLayer);
    fields.Required("gameZoneTargetLayer", gameZoneTargetLayer);
    fields.Required("safeZoneLayer", safeZoneLayer);
    fields.Required("staticLayers", staticLayers);
    fields.Required("chainLayer", chainLayer);
    fields.Required("foregroundLayer", foregroundLayer);
    fields.Required("imperviousLayer", imperviousLayer);
    fields.Required("wallsLayer", wallsLayer);
    fields.Required("unclickableLayer", unclickableLayer);
}
