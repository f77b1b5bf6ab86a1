#pragma once

#include "engine/scene/component.h"
#include "game/level/content/records/map_records.h"
#include "game/level/content/records/padlock_data.h"

class CustomShapedListener;
struct GameUiTemplate;

namespace LevelEditor {

class ForegroundObject;
class ForegroundObjectsController;

/// Holds a level's walls, and the records of its obstacles, propellers and decorations.
class MapGenerator : public Component {
public:
    void Describe(Fields& fields) override;

    /// Gives the walls the look of the environment that is played.
    void UpdateSpriteShapes();
    /// The same with the environment that the map names.
    void UpdateSpriteShapesForLevelEditor();
    /// Dresses every shape under a node as a wall. Only closed shapes are filled.
    static void DressWalls(const Ref<Node>& root, const GameUiTemplate& look);
    void RemoveFooterObject() { DestroyImmediate(footerParentObject); }
    /// For authoring. The canyon stands for the map's own environment.
    Ref<ForegroundObject> SpawnForegroundPart(EnvironmentType environment, ForegroundObjectType size, int index);

    Ref<ForegroundObjectsController> foregroundObjectsController;
    std::vector<ObstacleData> obstacleDatas;
    std::vector<PropellerData> propellerDatas;

private:
    Ref<Node> allActiveMaps;
    Ref<Node> footerParentObject;
};

/// Holds the records of a level's locks and free chains, and its shaped listeners.
class PadlockAndChainGenerator : public Component {
public:
    void Describe(Fields& fields) override;

    std::vector<PadlockData> padlockDatas;
    std::vector<ChainObjectData> chainObjectDatas;
    std::vector<Ref<CustomShapedListener>> customShapedListeners;
};

} // namespace LevelEditor
