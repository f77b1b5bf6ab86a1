#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/minigames/match3/pieces.h"

#include <gtest/gtest.h>

namespace {

// The board that opens a level turns each of its pieces into this main-game piece.
TEST(Match3Catalog, EveryPieceNamesTheMainGamePieceThatStandsForIt) {
    for (const auto& unit : MiniGames::Match3::GameUnitCatalog::Instance()->gameUnits) {
        SCOPED_TRACE(unit->unitID);
        EXPECT_TRUE(GameUnitCatalog::Instance()->GetGameUnit(unit->globalGameUnit));
    }
}

} // namespace
