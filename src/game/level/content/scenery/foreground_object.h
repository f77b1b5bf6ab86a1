#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/level/content/records/map_records.h"

namespace LevelEditor {

class MapGenerator;

/// A decoration in front of the field, whose picture is that of the environment.
class ForegroundObject : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const SerializedTransform2D& transform, const ForegroundObjectDetail& detail);
    void SetDetails(EnvironmentType environment, ForegroundObjectType size, int index);
    SerializedTransform2D GetSerializedTransform() const { return SerializedTransform2D(node); }

    ForegroundObjectDetail foregroundObjectDetail;

private:
    Ref<SpriteRenderer> spriteRenderer;
};

/// Holds the records of a level's decorations.
class ForegroundObjectsController : public Component {
public:
    void Describe(Fields& fields) override;

    /// For authoring: replaces the decorations in the scene by those of the records.
    void LoadAllObjects();
    std::vector<Ref<ForegroundObject>> GetObjectListOnScene() const;
    void ResetActiveObjects();

    std::vector<ForegroundObjectData> objectDatas;
};

} // namespace LevelEditor
