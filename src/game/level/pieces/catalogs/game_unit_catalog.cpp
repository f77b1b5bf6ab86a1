/*
 * Builds the templates from the asset and indexes them twice, by the hash of their identity and by
 * id. Reading expands the entries, fills one `GameUnit` for each and then calls `Initialize`; the
 * lookups depend on those indexes. The list itself serves the queries by usage, which return
 * sorted copies and leave the catalog's order alone.
 */
#include "game/level/pieces/catalogs/game_unit_catalog.h"

#include "engine/render/sorting.h"
#include "game/level/pieces/catalogs/variants.h"

namespace {

/// The coloured obstacles come straight after the bubbles, whose type is 1.
float ListingRank(const GameUnit& unit) {
    switch (unit.unitType) {
    case UnitType::Jelly:
        return 1.1f;
    case UnitType::ColorTube:
        return 1.2f;
    case UnitType::ChocolateEgg:
        // Only the egg with 2 lives moves up beside the coloured obstacles; other eggs fall
        // through to the number of their type.
        if (unit.unitDefaultLives == 2) {
            return 1.3f;
        }
        [[fallthrough]];
    default:
        return static_cast<float>(unit.unitType);
    }
}

} // namespace

REGISTER_TYPE(GameUnitCatalog);

void GameUnitCatalog::Describe(Fields& fields) {
    fields("gameUnits", entries);
    if (fields.IsReading()) {
        gameUnits.clear();
        for (const Value& entry : ExpandVariants(entries)) {
            // Copies the pointer, not the template, so the read below fills the very object that
            // the list holds.
            const auto unit = gameUnits.emplace_back(std::make_shared<GameUnit>());
            ReadValue(*unit, entry, {.format = Coding::Format::Asset});
        }
        // Has to follow the loop, because the keys come from fields that are only now filled.
        // Changing an id or identity later calls for another run.
        Initialize();
    }
}

void GameUnitCatalog::Initialize() {
    unitsDictionary.clear();
    unitsDictionaryWithID.clear();
    for (const std::shared_ptr<GameUnit>& unit : gameUnits) {
        // `try_emplace` keeps the first template under a key, so of two with the same identity
        // hash or id the earlier in the list is found.
        unitsDictionary.try_emplace(unit->GetUnitIdentity().GetHashCode(), unit);
        unitsDictionaryWithID.try_emplace(unit->unitID, unit);
    }
}

std::shared_ptr<GameUnit> GameUnitCatalog::GetGameUnit(const UnitIdentity& identity) const {
    const auto found = unitsDictionary.find(identity.GetHashCode());
    return found == unitsDictionary.end() ? nullptr : found->second;
}

std::shared_ptr<GameUnit> GameUnitCatalog::GetGameUnit(const std::string& unitID) const {
    const auto found = unitsDictionaryWithID.find(unitID);
    return found == unitsDictionaryWithID.end() ? nullptr : found->second;
}

int GameUnitCatalog::GetSortingLayerID(std::string_view sortingLayerName) const {
    return SortingLayers::IdOf(sortingLayerName);
}

void GameUnitCatalog::Sort() {
    // Reorders only the list. The indexes hold pointers to the templates, not positions, and stay
    // valid.
    std::ranges::stable_sort(gameUnits, {}, &GameUnit::unitID);
}

std::vector<std::shared_ptr<GameUnit>> GameUnitCatalog::GetGameUnitsByUsageType(GameUnit::UsageType usageType) const {
    std::vector<std::shared_ptr<GameUnit>> found = gameUnits;
    // A template must carry all the flags asked for: SpawnerUnit with ChainUnit, 32 + 512 = 544,
    // drops one that has only 32.
    std::erase_if(found, [usageType](const auto& unit) { return !HasAllFlags(unit->usageType, usageType); });
    std::ranges::stable_sort(found, {}, [](const std::shared_ptr<GameUnit>& unit) {
        // Compared from left to right: lives matter only at equal rank, colour only at equal
        // lives, and booster type last. Full ties keep the catalog's order.
        return std::tuple(ListingRank(*unit), unit->unitDefaultLives, unit->unitColor, unit->boosterType);
    });
    return found;
}
