/*
 * Shows a level's decorations from their records while it is authored. The controller clears the
 * scene, then has the map generator spawn each decoration, which picks its picture through
 * SetDetails, and finally calls Initialize for its place and order.
 */
#include "game/level/content/scenery/foreground_object.h"

#include "game/level/content/scenery/map_generator.h"

REGISTER_TYPE(LevelEditor::ForegroundObject);
REGISTER_TYPE(LevelEditor::ForegroundObjectsController);

namespace LevelEditor {

void ForegroundObject::Describe(Fields& fields) {
    fields.Required("spriteRenderer", spriteRenderer);
}

void ForegroundObject::Initialize(const SerializedTransform2D& transform, const ForegroundObjectDetail& detail) {
    // The environment set by SetDetails outlives the record's. A record that says Canyon may have
    // been given the map's own environment on spawning, and copying the whole detail would lose
    // that.
    const EnvironmentType environment = foregroundObjectDetail.environmentType;
    foregroundObjectDetail = detail;
    foregroundObjectDetail.environmentType = environment;
    spriteRenderer->SetSortingOrder(detail.sortingOrder + 1);
    transform.Place(node);
}

void ForegroundObject::SetDetails(EnvironmentType environment, ForegroundObjectType size, int index) {
    foregroundObjectDetail = {foregroundObjectDetail.sortingOrder, environment, size, index};
    // Without a catalog entry the decoration gets an empty sprite instead of keeping its former
    // picture.
    const auto entry = ForegroundObjectCatalog::Instance()->GetEnvironmentForegroundSprite(environment, size, index);
    spriteRenderer->SetSprite(entry ? entry->foregroundSprite : Sprite());
}

void ForegroundObjectsController::Describe(Fields& fields) {
    fields("objectDatas", objectDatas);
}

void ForegroundObjectsController::LoadAllObjects() {
    ResetActiveObjects();
    const Ref<MapGenerator> map = node->GetInParent<MapGenerator>();
    for (const ForegroundObjectData& record : objectDatas) {
        const ForegroundObjectDetail& detail = record.foregroundObjectDetail;
        map->SpawnForegroundPart(detail.environmentType, detail.foregroundObjectType, detail.foregroundObjectTypeIndex)
            ->Initialize(record.serializedTransform2D, detail);
    }
}

// Searches from the root, so decorations outside this controller's own branch are found, and
// cleared, as well.
std::vector<Ref<ForegroundObject>> ForegroundObjectsController::GetObjectListOnScene() const {
    return node->Root()->GetAllInChildren<ForegroundObject>();
}

void ForegroundObjectsController::ResetActiveObjects() {
    // The list is a separate vector, so destroying its objects does not disturb the loop.
    for (const Ref<ForegroundObject>& object : GetObjectListOnScene()) {
        DestroyImmediate(object);
    }
}

} // namespace LevelEditor
