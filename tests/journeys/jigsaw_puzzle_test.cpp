#include "driver/race_rules.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/duel_collection/jigsaw_puzzle/jigsaw_puzzle.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 ANYWHERE{20, 600};
/// Turns kept back, so that the level is still won by the goals and not lost.
constexpr int SPARE_MOVES = 3;

/// A player at level 20, for whom only the jigsaw runs.
class JigsawJourney : public Journey {
protected:
    void SetUp() override {
        Launch({.level = 20, .prepare = [] { RunEventAlone(InGameEventType::JigsawPuzzle, 14); }});
        DismissPopUps();
        ASSERT_EQ(Puzzle()->eventState, InGameEventState::Active);
    }

    static Ref<JigsawPuzzle> Puzzle() { return InGameEventSystem::Instance()->GetInGameEvent<JigsawPuzzle>(); }
    static int Pending() { return InGameEventSystem::Instance()->GetCachedInGameEventItemCount(Puzzle()); }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    static int PiecesOnTheField() {
        const auto& units = UnitsController::Instance()->allActiveUnits;
        return static_cast<int>(std::ranges::count_if(
            units, [](const Ref<Unit>& unit) { return unit && unit->unitType == UnitType::JigsawPuzzlePiece; }));
    }

    /// The bot plays until a puzzle piece has popped beside its groups, and the level is then won. Returns the pieces
    /// that the win brought.
    int WinWithAPoppedPiece() {
        EnterLevel();
        int sawPieces = 0;
        while (Pending() == 0 && InputManager::Instance()->GetMovesLeft() > SPARE_MOVES) {
            sawPieces = std::max(sawPieces, PiecesOnTheField());
            PlayTurn();
        }
        EXPECT_GT(sawPieces + Pending(), 0) << "no puzzle piece fell into the level";
        const int popped = Pending();
        EXPECT_GT(popped, 0) << "no puzzle piece popped";
        WinLevel();
        Tap("SuccessPanel/Continue");
        return popped;
    }

    int ShownParts() {
        int shown = 0;
        for (int part = 0; part < JigsawPuzzle::PIECE_COUNT_EACH_PUZZLE; ++part) {
            shown += IsVisible("JigsawPuzzlePanel/Well/Body/Board/Parts/Part" + std::to_string(part)) ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(JigsawJourney, PiecesPoppedInAWonLevelJoinThePicture) {
    const int popped = WinWithAPoppedPiece();
    DismissPopUps();
    EXPECT_EQ(Puzzle()->CollectedPiecesCount(), popped);

    Tap("JigsawPuzzleButton");
    WaitSeconds(1);
    EXPECT_EQ(ShownParts(), popped);
    EXPECT_EQ(TextOf("JigsawPuzzlePanel/Footer/Collect/Label"), "Continue");
    Tap("JigsawPuzzlePanel/Close");

    // A lost level's pieces are lost with it.
    EnterLevel();
    LoseLevel();
    EXPECT_EQ(Puzzle()->CollectedPiecesCount(), popped);
}

TEST_F(JigsawJourney, TheNinthPieceFlashesThePictureAndItsChestGivesAHundredGold) {
    const std::vector<int> eight{0, 1, 2, 3, 4, 5, 6, 7};
    Puzzle()->puzzlesData = {{.collectedPieces = eight, .lastSeenPieces = eight}};
    // Stored here and on the server, whose copy wins at the next start.
    InGameEventSystem::Instance()->SaveEventDatas();
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    WaitSeconds(1);
    Restart();
    DismissPopUps();
    ASSERT_EQ(Puzzle()->CollectedPiecesCount(), 8);

    WinWithAPoppedPiece();
    DismissPopUps();
    ASSERT_TRUE(Puzzle()->IsPuzzleCompleted(0));
    const int gold = Gold();

    Tap("JigsawPuzzleButton");
    WaitFor("JigsawPuzzlePanel/Well/Body/Board/Highlight");
    WaitSeconds(2);
    EXPECT_EQ(TextOf("JigsawPuzzlePanel/Footer/Collect/Label"), "Claim");
    Tap("JigsawPuzzlePanel/Footer/Collect");
    WaitFor("TapToClaim");
    WaitSeconds(2);
    TapAt(ANYWHERE);
    TapAt(ANYWHERE);
    WaitSeconds(3);
    EXPECT_EQ(Gold(), gold + 100);
    EXPECT_TRUE(Puzzle()->IsPuzzleGiftCollected(0));

    // The next picture takes the next pieces.
    EXPECT_EQ(TextOf("JigsawPuzzlePanel/Footer/Collect/Label"), "Continue");
    Restart();
    DismissPopUps();
    EXPECT_EQ(Puzzle()->CollectedGiftCount(), 1);
}

} // namespace
