/*
 * Reads the colour entries of an asset and looks them up by colour. The raw `entries` are kept
 * beside the expanded `colorAssets`, so writing gives back the compact form.
 */
#include "game/level/pieces/catalogs/color_catalog.h"

#include "game/level/pieces/catalogs/variants.h"

REGISTER_TYPE(ColorCatalog);

void ColorCatalog::ColorAssets::Describe(Fields& fields) {
    fields.Required("color", color);
    fields("padlockSprite", padlockSprite);
    fields("padlockOutlineColor", padlockOutlineColor);
    fields("customShapedListenerBadgeSprite", customShapedListenerBadgeSprite);
    fields("cupcakeSprite", cupcakeSprite);
    fields("ringTossSprite", ringTossSprite);
    fields("chocolateEggPopParticleMaterial", chocolateEggPopParticleMaterial);
    fields("balloonColorfulPopParticleMaterial", balloonColorfulPopParticleMaterial);
}

void ColorCatalog::Describe(Fields& fields) {
    fields.Required("colorAssets", entries);
    if (fields.IsReading()) {
        // A repeated read replaces the list, which ends the life of any reference to a particle
        // material handed out before.
        colorAssets.clear();
        for (const Value& entry : ExpandVariants(entries)) {
            colorAssets.push_back(FromAsset<ColorAssets>(entry));
        }
    }
}

const ColorCatalog::ColorAssets& ColorCatalog::AssetsOf(UnitColor color) const {
    const auto found = std::ranges::find(colorAssets, color, &ColorAssets::color);
    // The first match wins. The last entry serves as the fallback, so its place in the file
    // matters; with an empty list `size() - 1` wraps round and `at` throws.
    return found != colorAssets.end() ? *found : colorAssets.at(colorAssets.size() - 1);
}
