/*
 * Gives a level's walls their look and spawns its decorations. Both update methods choose a
 * template and leave the work to DressWalls, one by the environment being played and the other by
 * the one stored in the map. Walls, maps and decorations all live under allActiveMaps.
 */
#include "game/level/content/scenery/map_generator.h"

#include "game/level/content/goals/custom_shaped_listener.h"
#include "game/level/content/scenery/foreground_object.h"
#include "game/ui/catalogs/game_ui_template_catalog.h"

REGISTER_TYPE(LevelEditor::MapGenerator);
REGISTER_TYPE(LevelEditor::PadlockAndChainGenerator);

namespace LevelEditor {

void MapGenerator::Describe(Fields& fields) {
    fields.Required("allActiveMaps", allActiveMaps);
    fields.Required("foregroundObjectsController", foregroundObjectsController);
    fields("footerParentObject", footerParentObject);
    fields("obstacleDatas", obstacleDatas);
    fields("propellerDatas", propellerDatas);
}

void MapGenerator::UpdateSpriteShapes() {
    const GameUiTemplate& look = GameUiTemplateCatalog::Instance()->CurrentTemplate();
    // The maps take over the played environment, so a Canyon decoration spawned later resolves to
    // it too.
    for (const Ref<Map>& map : allActiveMaps->GetAllInChildren<Map>()) {
        map->environmentType = look.environmentType;
    }
    DressWalls(allActiveMaps, look);
}

void MapGenerator::UpdateSpriteShapesForLevelEditor() {
    // Only the first map found decides the look for all walls; without a map nothing changes.
    if (const Ref<Map> map = allActiveMaps->GetInChildren<Map>()) {
        DressWalls(allActiveMaps, GameUiTemplateCatalog::Instance()->GetTemplate(map->environmentType));
    }
}

void MapGenerator::DressWalls(const Ref<Node>& root, const GameUiTemplate& look) {
    for (const Ref<SpriteShape>& shape : root->GetAllInChildren<SpriteShape>()) {
        // Shapes whose present profile the catalog does not let go keep their own look.
        if (!GameUiTemplateCatalog::Instance()->SpriteShapeCanBeReplaced(shape->Profile())) {
            continue;
        }
        // A copy for each shape, so that emptying the fill of an open one leaves the template and
        // the next shapes untouched.
        ShapeProfile profile = look.wall;
        if (shape->IsOpen()) {
            profile.fill = {};
            profile.fillColor.reset();
        }
        shape->SetProfile(profile);
        shape->SetFillPixelsPerUnit(look.wallPixelPerUnit);
    }
}

Ref<ForegroundObject> MapGenerator::SpawnForegroundPart(EnvironmentType environment, ForegroundObjectType size,
                                                        int index) {
    const Ref<Map> map = allActiveMaps->GetInChildren<Map>();
    const auto decoration = Instantiate<ForegroundObject>("level/decoration", allActiveMaps);
    // Canyon is swapped for the first map's environment, and other values pass unchanged. Without
    // a map, Canyon stays Canyon.
    decoration->SetDetails(map && environment == EnvironmentType::Canyon ? map->environmentType : environment, size,
                           index);
    return decoration;
}

void PadlockAndChainGenerator::Describe(Fields& fields) {
    fields("padlockDatas", padlockDatas);
    fields("chainObjectDatas", chainObjectDatas);
    fields("customShapedListeners", customShapedListeners);
}

} // namespace LevelEditor
