#pragma once

#include "engine/assets/prefab.h"
#include "engine/render/sprite.h"
#include "game/level/pieces/unit_identity.h"

class IStyler;
class SpriteRenderer;
class Unit;

/// The template of one kind of piece in one colour and life stage. All of them are in the `GameUnitCatalog`.
class GameUnit : public Object {
public:
    /// Flags: what a level may use the template for.
    NAMED_MEMBER_ENUM(UsageType, None = 0, MainGoalUnit = 2, PadlockGoalUnit = 4, ItemLockGoalUnit = 8,
                      CustomShapedListenerGoalUnit = 16, SpawnerUnit = 32, StaticUnit = 64, MultiColorPieceUnit = 128,
                      PaintSpinnerUnit = 256, ChainUnit = 512);

    void Describe(Fields& fields) override;
    std::string DebugName() const override { return unitID; }

    UnitIdentity GetUnitIdentity() const;

    /// The body when the template has no icon of its own.
    const Sprite& GetIcon() const { return icon ? icon : mainSprite; }
    /// The silhouette that a highlight cuts out; by default the body.
    const Sprite& GetMaskSprite() const { return maskSprite ? maskSprite : mainSprite; }
    const Sprite& GetMainSprite() const { return mainSprite; }
    const Sprite& GetLightSprite() const { return lightSprite; }
    const Sprite& GetArrowSprite() const { return arrowSprite; }
    const Sprite& GetBlurredSprite() const { return blurredSprite; }
    const Sprite& GetKinematicPinSprite() const { return kinematicPinSprite; }
    Color GetParticleMainColor() const { return particleMainColor; }
    Color GetParticleAltColor() const { return particleAltColor; }
    /// Of the water's body and of its surface.
    std::pair<Color, Color> GetWaterColors() const { return {waterColor, waterTopColor}; }
    /// A pale version of the particle colour.
    Color GetLightEffectColor() const;

    /// Each renderer may be empty.
    void SetSprites(const Ref<SpriteRenderer>& mainRenderer, const Ref<SpriteRenderer>& innerRenderer = {},
                    const Ref<SpriteRenderer>& iconRenderer = {}) const;
    /// Gives a stylable piece the look of its own style, if the template has a styler.
    void SetStyle(const Ref<Unit>& unit) const;

    /// What level files, remote data and analytics call it: "bubble_red", "wood_2".
    std::string unitID;
    UnitType unitType = UnitType::None;
    UnitColor unitColor = UnitColor::None;
    BoosterType boosterType = BoosterType::None;
    int unitDefaultLives = 0;
    UsageType usageType = UsageType::None;

private:
    Sprite maskSprite;
    Sprite icon;
    Sprite mainSprite;
    Sprite innerSprite;
    Sprite lightSprite;
    Sprite arrowSprite;
    Sprite blurredSprite;
    Sprite kinematicPinSprite;
    Color particleMainColor;
    Color particleAltColor;
    Color waterColor;
    Color waterTopColor;
    std::shared_ptr<IStyler> styler;
};

FLAG_OPERATORS(GameUnit::UsageType);

/// As a field, a template is written as its `unitID`; an id that the catalog lacks is an error.
DECLARE_CODEC(std::shared_ptr<GameUnit>);
