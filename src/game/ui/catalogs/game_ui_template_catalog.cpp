/*
 * Chooses how the level screen looks. The environment comes from the level's map or, while the
 * season has a scenery page, from the ultimate mode's progress. GetActiveEnvironmentTemplate
 * stores it in currentType, and CurrentTemplate repeats the lookup without choosing again, so it
 * has to run first whenever the level changes.
 */
#include "game/ui/catalogs/game_ui_template_catalog.h"

#include "game/event_face/season.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"

REGISTER_TYPE(GameUiTemplateCatalog);

void GameUiTemplate::Describe(Fields& fields) {
    fields("environmentType", environmentType);
    fields("wall", wall);
    fields("parallaxBackground", parallaxBackground);
    fields("topBarBackground", topBarBackground);
    fields("backgroundLayers", backgroundLayers);
    fields("footer", footer);
    fields("footerSprite", footerSprite);
    fields("wallPixelPerUnit", wallPixelPerUnit);
    fields("particles", particles);
}

void GameUiTemplateCatalog::Describe(Fields& fields) {
    fields.Required("gameUiTemplates", gameUiTemplates);
    fields("nonTemplateSpriteShapes", nonTemplateSpriteShapes);
}

const GameUiTemplate& GameUiTemplateCatalog::GetTemplate(EnvironmentType environmentType) const {
    const auto found = std::ranges::find(gameUiTemplates, environmentType, &GameUiTemplate::environmentType);
    // On an empty catalog at(0) throws, so there has to be at least one template.
    return found != gameUiTemplates.end() ? *found : gameUiTemplates.at(0);
}

const GameUiTemplate& GameUiTemplateCatalog::GetActiveEnvironmentTemplate() {
    currentType = ActiveEnvironmentType();
    return CurrentTemplate();
}

EnvironmentType GameUiTemplateCatalog::ActiveEnvironmentType() const {
    if (InGameEvents::Season::SceneryPage()) {
        return GetEnvironmentTypeBasedOnLevel();
    }
    const Ref<LevelManager> levels = LevelManager::Instance();
    const Ref<Map> map =
        levels && levels->levelGenerator ? levels->levelGenerator->node->GetInChildren<Map>() : nullptr;
    return map ? map->environmentType : EnvironmentType::City;
}

EnvironmentType GameUiTemplateCatalog::GetEnvironmentTypeBasedOnLevel() const {
    const Ref<UserDataController> user = UserDataController::Instance();
    if (!user->IsUltimateModeActive()) {
        return EnvironmentType::City;
    }
    const std::size_t levelsPerRound = LevelManager::Instance()->ultimateModeLevelIndexes.size();
    // With 20 levels a round, index 45 is in round 2; of three templates that takes the third, and
    // round 3 begins again with the first. An empty level list counts as round 0, which avoids a
    // division by zero.
    const std::size_t round = levelsPerRound > 0 ? user->ultimateModeLevelIndex / levelsPerRound : 0;
    return gameUiTemplates.at(round % gameUiTemplates.size()).environmentType;
}

bool GameUiTemplateCatalog::SpriteShapeCanBeReplaced(const ShapeProfile& shape) const {
    return std::ranges::count(nonTemplateSpriteShapes, shape.name) == 0;
}
