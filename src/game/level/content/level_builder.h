#pragma once

#include "game/level/content/level_generator.h"

#include <map>

class ChainCreator;
class SpriteRenderer;
struct GameUiTemplate;

/// Turns the records of a level's scene into pooled objects, in the look of the environment that is played.
class LevelBuilder : public Component {
public:
    void Describe(Fields& fields) override;

    void BuildLevel(const Ref<LevelEditor::LevelGenerator>& levelGenerator);
    // The steps of a build, each of which can also be taken alone.
    void CreateBackgroundLayers(const GameUiTemplate& look);
    void CreateObstacles(const std::vector<ObstacleData>& records, const GameUiTemplate& look);
    void CreateForegroundObjects(const std::vector<ForegroundObjectData>& records, const GameUiTemplate& look);
    void CreatePropellers(const std::vector<PropellerData>& records);
    void CreateChains(const std::vector<ChainObjectData>& records, const Ref<Padlock>& linkedPadlock);
    void CreatePadlocks(const std::vector<PadlockData>& records);
    void InitializeCustomShapedListeners(const std::vector<Ref<CustomShapedListener>>& listeners);
    /// With a generator, the units are filed under its zones in place of those that were filed before.
    void SpawnStaticUnits(const std::vector<StaticObjectData>& records,
                          const Ref<LevelEditor::LevelGenerator>& levelGenerator = nullptr);

    /// The ids of the placed units in each zone of the generator, an empty list for a zone without any.
    std::map<Ref<GameZone>, std::vector<UnitId>> zoneBasedStaticUnits;

private:
    Ref<Node> TakeAndPlace(ObjectType type, const SerializedTransform2D& transform);
    void GroupStaticObjectsByGameZone(const LevelEditor::LevelGenerator& levelGenerator, const Ref<Unit>& staticUnit);

    Ref<ChainCreator> chainCreator;
    Ref<Node> levelObjectsParent;
    std::vector<Ref<SpriteRenderer>> backgroundLayers;
};
