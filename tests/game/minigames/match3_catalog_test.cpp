#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/minigames/match3/pieces.h"

#include <gtest/gtest.h>

namespace {

// The board that opens a level turns each of its pieces into this main-game piece.
TEST(Match3Catalog, EveryPieceNamesTheMainGamePieceThatStandsForIt) {
    for (const auto& unit : MiniGames::Match3::GameUnitCatalog::Instance()->gameUnits) {
        SCOPED_TRACE(unit->unitID);
        const auto global = GameUnitCatalog::Instance()->GetGameUnit(unit->globalGameUnit);
        ASSERT_TRUE(global);
        // The main game counts the last hit of wood and lego as a life of its own.
        if (unit->unitType == MiniGames::Match3::UnitType::Wood ||
            unit->unitType == MiniGames::Match3::UnitType::Lego) {
            EXPECT_EQ(global->unitDefaultLives, unit->unitDefaultLives + 1);
        }
    }
}

} // namespace
