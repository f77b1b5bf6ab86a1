#pragma once

#include "engine/scene/component.h"
#include "game/level/content/records/game_unit_pack.h"

/// What falls into a zone.
class GameUnitSpawner : public Component {
public:
    void Describe(Fields& fields) override;

    /// For authoring.
    void AddNewGameUnitPackToList(std::shared_ptr<GameUnit> gameUnit);
    void RemoveGameUnitPackFromList(int index);
    bool GameUnitIsExist(const std::shared_ptr<GameUnit>& gameUnit, UnitState unitState) const;
    void AddNewLimitedGameUnitPackToList(std::shared_ptr<GameUnit> gameUnit);
    void RemoveLimitedGameUnitPackFromList(int index);
    bool LimitedGameUnitIsExist(const std::shared_ptr<GameUnit>& gameUnit, UnitState unitState) const;

    /// The zone's placed units count against its limit, in place of those that come down from the zone before.
    bool includeStaticObjects = false;
    /// How many units of the endless packs may be on the field at once.
    int gameUnitLimit = 0;
    std::vector<GameUnitPack> gameUnitPacks;
    std::vector<LimitedGameUnitPack> limitedGameUnitPacks;
};
