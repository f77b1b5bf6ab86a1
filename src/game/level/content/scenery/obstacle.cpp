/*
 * Ties an authored wall to the pooled obstacle it stands for. Initialize with a reference takes
 * the type name and both shapes, and CompareSpriteShapes then needs both to be set. The result in
 * `same` is a snapshot, so it must be compared again after either outline changes.
 */
#include "game/level/content/scenery/obstacle.h"

#include "engine/render/sprite_shape.h"
#include "game/level/loop/pools/pool_object.h"

REGISTER_TYPE(LevelEditor::Obstacle);
REGISTER_TYPE(LevelEditor::OptionalSortingLayerObject);

namespace LevelEditor {

namespace {

// Squared, which saves a root: points count as equal when less than 0.00001 apart.
constexpr float SAME_POINT_SQUARED_DISTANCE = 1e-10f;

} // namespace

void Obstacle::Describe(Fields& fields) {
    fields("obstacleType", obstacleType);
    fields("same", same);
    fields("referanceSpriteShapeController", referanceSpriteShapeController);
    fields.Required("spriteShapeController", spriteShapeController);
}

void Obstacle::Initialize(const AnyNode& reference) {
    obstacleType = ObjectTypeName(reference);
    referanceSpriteShapeController = reference->Get<SpriteShape>();
    spriteShapeController = node->Get<SpriteShape>();
}

void Obstacle::CompareSpriteShapes() {
    const auto& own = spriteShapeController->Points();
    const auto& reference = referanceSpriteShapeController->Points();
    // Points are compared pairwise in order and by position alone. The same outline begun at
    // another point therefore counts as different.
    same =
        own.size() == reference.size() && std::ranges::equal(own, reference, [](const auto& first, const auto& second) {
            const Vec2 gap = first.position - second.position;
            return glm::dot(gap, gap) < SAME_POINT_SQUARED_DISTANCE;
        });
}

void OptionalSortingLayerObject::Describe(Fields& fields) {
    fields("sortingLayers", sortingLayers);
    fields("sortingOrder", sortingOrder);
}

// A pooled object goes by its enum name, whatever its node is called; anything else goes by the
// node's name.
std::string ObjectTypeName(const AnyNode& object) {
    if (const Ref<PoolObject> pooled = object->Get<PoolObject>()) {
        return std::string(EnumName(pooled->GetObjectType()));
    }
    return object->Name();
}

} // namespace LevelEditor
