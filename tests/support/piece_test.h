#pragma once

#include "driver/piece_field.h"
#include "game/level/loop/units_controller.h"
#include "support/journey.h"

/// The fixture of tests that put pieces into an empty field of the real game.
class PieceTest : public Journey, public PieceField {
protected:
    PieceTest() : PieceField(static_cast<Driver&>(*this)) {}

    void SetUp() override { Open(); }

    /// Taps a piece and lets all that follows happen.
    void TapPiece(const Ref<Unit>& unit) {
        TapWorld(unit->node->Position());
        Settle();
    }

    /// Pops a pair of bubbles that runs to the right from this position.
    void PopPairAt(Vec2 position, const std::string& color = "red") {
        const Ref<Unit> first = Put("bubble_" + color, position);
        Put("bubble_" + color, position + Vec2(1, 0));
        TapPiece(first);
    }

    static std::vector<Ref<Unit>> All(UnitType type) { return UnitsController::Instance()->GetActiveUnitList(type); }

    static void ExpectNothingReserved() {
        for (const Ref<Unit>& unit : UnitsController::Instance()->allActiveUnits) {
            EXPECT_FALSE(unit->IsChecked()) << unit->DebugName();
            EXPECT_EQ(unit->waitingDamage, 0) << unit->DebugName();
        }
    }
};
