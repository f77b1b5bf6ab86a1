#pragma once

#include "game/level/content/level_rank.h"
#include "game/level/content/records/map_records.h"
#include "game/level/content/records/padlock_data.h"
#include "game/level/content/zones/game_zone.h"

class StaticObjectGenerator;
struct LevelRemoteData;

namespace LevelEditor {

class MapGenerator;
class PadlockAndChainGenerator;

/// The root of a level's scene. It carries the level's authored data, and starts the level when it wakes.
class LevelGenerator : public Component {
public:
    void Describe(Fields& fields) override;

    /// Always replaces the moves and the rank; goals and spawner packs only where the record has sound ones.
    void RefreshLevelParameters(const LevelRemoteData& levelRemoteData);

    const std::vector<ObstacleData>& ObstacleDatas() const;
    const std::vector<ForegroundObjectData>& ForegroundObjectDatas() const;
    const std::vector<PropellerData>& PropellerDatas() const;
    const std::vector<PadlockData>& PadlockDatas() const;
    const std::vector<ChainObjectData>& ChainDatas() const;
    const std::vector<Ref<CustomShapedListener>>& CustomShapedListeners() const;
    const std::vector<StaticObjectData>& StaticObjectDatas() const;
    /// Every unit that the level places: in its locks' chains, under its listeners, by itself and in free chains.
    std::vector<StaticObjectData> AllPlacedUnits() const;

    void UpdateMapBackgrounds();
    void RemoveFooterObject();

    /// For authoring: takes the zones and the flags from what is in the scene.
    void SaveLevel();
    void ResetLevel() { gameZones.clear(); }
    void AddNewGameUnitPackToList(std::shared_ptr<GameUnit> gameUnit);
    void RemoveGameUnitPackFromList(const std::shared_ptr<GameUnit>& gameUnit);
    bool GameUnitIsExist(const std::shared_ptr<GameUnit>& gameUnit) const;
    void UpdateMapBackgroundsForLevelEditor();

    Ref<MapGenerator> mapGenerator;
    Ref<StaticObjectGenerator> staticObjectGenerator;
    Ref<PadlockAndChainGenerator> padlockAndChainGenerator;
    LevelRank levelRank = LevelRank::Normal;
    /// The level's number, from 1.
    int levelIndex = 0;
    int moveCount = 0;
    /// The goals.
    std::vector<GameUnitPack> gameUnitPacks;
    bool levelContainsImperviousObjects = false;
    bool showFooter = false;
    float targetDifficulty = 0;
    /// In the order of play.
    std::vector<Ref<GameZone>> gameZones;
    bool isWaterModeActive = false;
    Vec2 waterStartPosition{0};
    Vec2 waterEndPosition{0};

protected:
    void Awake() override;

private:
    Task StartLevel();
};

} // namespace LevelEditor
