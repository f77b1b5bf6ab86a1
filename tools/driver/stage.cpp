/*
 * Empties the field of a playing level and puts chosen pieces on it, through the level's own
 * spawner, catalog and pool. Nothing is stored here: the list of active units is what Clear
 * empties and Count reads. Clear belongs before Place, as it would take placed pieces away again.
 */
#include "driver/stage.h"

#include "driver/driver.h"
#include "engine/physics/physics.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/unit.h"

void Stage::Clear() {
    LevelManager::Instance()->unitsSpawner->StopSpawner();
    for (const Ref<Unit>& unit : std::exchange(UnitsController::Instance()->allActiveUnits, {})) {
        ObjectPoolController::Instance()->ResetObject(unit, true);
    }
}

Ref<Unit> Stage::Place(const std::string& unitId, Vec2 position, UnitState state) {
    const std::shared_ptr<GameUnit> gameUnit = GameUnitCatalog::Instance()->GetGameUnit(unitId);
    if (!gameUnit) {
        throw DriverError("There is no piece '" + unitId + "'");
    }
    // Gravity goes off before the piece leaves the pool, so it has no time to fall. This holds for
    // the whole field, not for this piece alone.
    Physics::SetGravity(Vec2(0));
    return ObjectPoolController::Instance()->GetUnit(gameUnit, position, state);
}

std::vector<Ref<Unit>> Stage::PlaceRow(std::string_view colors, Vec2 start) {
    static const std::map<char, std::string> NAMES = {{'r', "red"},    {'g', "green"},  {'b', "blue"}, {'y', "yellow"},
                                                      {'o', "orange"}, {'p', "purple"}, {'k', "pink"}};
    std::vector<Ref<Unit>> row;
    for (const char color : colors) {
        // The row's size is the index of the piece to come, so "rgb" from (0, 2) hangs at x 0, 1
        // and 2. An unknown letter makes at throw, with the pieces before it already placed.
        row.push_back(Place("bubble_" + NAMES.at(color), start + Vec2(row.size(), 0)));
    }
    return row;
}

int Stage::Count(const std::string& unitId) {
    return static_cast<int>(
        std::ranges::count_if(UnitsController::Instance()->allActiveUnits,
                              [&](const Ref<Unit>& unit) { return unit->Template()->unitID == unitId; }));
}
