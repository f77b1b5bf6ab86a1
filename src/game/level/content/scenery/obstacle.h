#pragma once

#include "engine/scene/component.h"
#include "game/level/content/records/serialized_transform.h"

class SpriteShape;

namespace LevelEditor {

/// A wall of any outline inside the field. Its outline may follow that of the pooled obstacle it stands for.
class Obstacle : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const SerializedTransform2D& transform) { transform.Place(node); }
    /// Takes its type and the outline to compare with from the obstacle it stands for.
    void Initialize(const AnyNode& reference);
    /// Notes whether its outline is still that of its reference.
    void CompareSpriteShapes();
    SerializedTransform2D GetSerializedTransform() const { return SerializedTransform2D(node); }

    /// The name of its `ObjectType`.
    std::string obstacleType;
    bool same = false;

private:
    Ref<SpriteShape> referanceSpriteShapeController;
    Ref<SpriteShape> spriteShapeController;
};

/// What an object of the field is drawn on, where more than one layer may serve.
class OptionalSortingLayerObject : public Component {
public:
    void Describe(Fields& fields) override;

    std::vector<std::string> sortingLayers;
    int sortingOrder = 0;
};

/// The name under which a level's records know a pooled object or a template.
std::string ObjectTypeName(const AnyNode& object);

} // namespace LevelEditor
