#pragma once

#include "engine/assets/prefab.h"
#include "engine/render/sprite_shape.h"
#include "game/foundation/catalog.h"
#include "game/ui/catalogs/map.h"

/// The look of the level screen in one environment.
struct GameUiTemplate {
    void Describe(Fields& fields);

    EnvironmentType environmentType = EnvironmentType::City;
    ShapeProfile wall;
    ShapeProfile parallaxBackground;
    Sprite topBarBackground;
    /// From back to front.
    std::vector<Sprite> backgroundLayers;
    /// Used in place of `footerSprite` when there is one.
    Prefab footer;
    Sprite footerSprite;
    float wallPixelPerUnit = CANVAS_UNITS_PER_WORLD_UNIT;
    std::vector<Prefab> particles;
};

/// One look for each environment. Every lookup falls back to the first.
class GameUiTemplateCatalog : public SingletonScriptableObject<GameUiTemplateCatalog> {
public:
    void Describe(Fields& fields) override;

    const std::vector<GameUiTemplate>& Templates() const { return gameUiTemplates; }
    const GameUiTemplate& GetTemplate(EnvironmentType environmentType) const;
    /// Chooses the look for the level at hand, which becomes the current one.
    const GameUiTemplate& GetActiveEnvironmentTemplate();
    const GameUiTemplate& CurrentTemplate() const { return GetTemplate(currentType); }
    /// The city, but in the ultimate mode the looks take turns.
    EnvironmentType GetEnvironmentTypeBasedOnLevel() const;
    /// False for shapes that keep their own look in every environment.
    bool SpriteShapeCanBeReplaced(const ShapeProfile& shape) const;

private:
    EnvironmentType ActiveEnvironmentType() const;

    std::vector<GameUiTemplate> gameUiTemplates;
    /// The names of profiles.
    std::vector<std::string> nonTemplateSpriteShapes;
    EnvironmentType currentType = EnvironmentType::City;
};
