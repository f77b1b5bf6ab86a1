#pragma once

#include "engine/render/sprite.h"
#include "game/foundation/catalog.h"
#include "game/level/pieces/unit_identity.h"

/// The pictures and colours of everything that comes in each piece colour.
class ColorCatalog : public SingletonScriptableObject<ColorCatalog> {
public:
    /// What the fragments of a pop are made of: the tones among which each picks one.
    using ParticleMaterial = std::vector<Color>;

    struct ColorAssets {
        void Describe(Fields& fields);

        UnitColor color = UnitColor::None;
        Sprite padlockSprite;
        Color padlockOutlineColor;
        Sprite customShapedListenerBadgeSprite;
        Sprite cupcakeSprite;
        Sprite ringTossSprite;
        ParticleMaterial chocolateEggPopParticleMaterial;
        ParticleMaterial balloonColorfulPopParticleMaterial;
    };

    void Describe(Fields& fields) override;

    /// A colour without an entry gets the last one.
    Sprite GetPadlockSprite(UnitColor color) const { return AssetsOf(color).padlockSprite; }
    Color GetPadlockOutlineColor(UnitColor color) const { return AssetsOf(color).padlockOutlineColor; }
    Sprite GetCustomShapedListenerSprite(UnitColor color) const {
        return AssetsOf(color).customShapedListenerBadgeSprite;
    }
    Sprite GetCupCakeSprite(UnitColor color) const { return AssetsOf(color).cupcakeSprite; }
    Sprite GetRingTossSprite(UnitColor color) const { return AssetsOf(color).ringTossSprite; }
    const ParticleMaterial& GetChocolateEggParticleMaterial(UnitColor color) const {
        return AssetsOf(color).chocolateEggPopParticleMaterial;
    }
    const ParticleMaterial& GetBalloonColorfulParticleMaterial(UnitColor color) const {
        return AssetsOf(color).balloonColorfulPopParticleMaterial;
    }

private:
    const ColorAssets& AssetsOf(UnitColor color) const;

    /// As written in the file, where one entry stands for all its `colors`.
    std::vector<Value> entries;
    std::vector<ColorAssets> colorAssets;
};
