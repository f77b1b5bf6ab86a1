#pragma once

#include "game/foundation/catalog.h"
#include "game/level/pieces/catalogs/game_unit.h"

#include <unordered_map>

/// Every piece template, by identity and by id. Of two with the same key, the first counts.
class GameUnitCatalog : public SingletonScriptableObject<GameUnitCatalog> {
public:
    void Describe(Fields& fields) override;

    /// Indexes `gameUnits` anew. Loading the catalog does so too.
    void Initialize();

    /// Null when there is none. All five fields of the identity count, so strip its locks first.
    std::shared_ptr<GameUnit> GetGameUnit(const UnitIdentity& identity) const;
    std::shared_ptr<GameUnit> GetGameUnit(const std::string& unitID) const;
    int GetSortingLayerID(std::string_view sortingLayerName) const;

    /// Orders `gameUnits` by id.
    void Sort();
    /// Those that have all the flags: bubbles, jellies, colour tubes and whole eggs first, then the rest by type.
    std::vector<std::shared_ptr<GameUnit>> GetGameUnitsByUsageType(GameUnit::UsageType usageType) const;

    std::vector<std::shared_ptr<GameUnit>> gameUnits;

private:
    /// As written in the files, where one entry stands for all its `colors` and `lives`.
    std::vector<Value> entries;
    std::unordered_map<int, std::shared_ptr<GameUnit>> unitsDictionary;
    std::unordered_map<std::string, std::shared_ptr<GameUnit>> unitsDictionaryWithID;
};
