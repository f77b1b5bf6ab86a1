/*
 * Plays the jigsaw puzzle event from a piece falling into a level to the gold from a finished
 * picture's chest, and checks its rules directly on the event's objects. Pieces popped during a
 * level are pending in the event system and join the puzzle once the level is won. A journey
 * either wins pieces with the bot or overwrites `puzzlesData` to begin close to a finished
 * picture; state that must outlive a restart is saved locally and to the server first. The panel
 * is then driven by taps, and gold is compared with a reading taken before the claim. The rule
 * tests leave the panel out and set records, level and spawn counters in place.
 */
#include "driver/race_rules.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/duel_collection/jigsaw_puzzle/jigsaw_puzzle.h"
#include "game/events/framework/game_unit_spawn_conditions.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"
#include "support/analytics_journey.h"

using namespace InGameEvents;

namespace {

/// Turns kept back, so that the level is still won by the goals and not lost.
constexpr int SPARE_MOVES = 3;

/// A player at level 20, for whom only the jigsaw runs.
class JigsawJourney : public AnalyticsJourney {
protected:
    void SetUp() override {
        Launch({.level = 20, .prepare = [] { RunEventAlone(InGameEventType::JigsawPuzzle, 14); }});
        DismissPopUps();
        // A fatal failure in SetUp keeps the test body from running, so each test here may take an
        // active event for granted.
        ASSERT_EQ(Puzzle()->eventState, InGameEventState::Active);
    }

    // Looked up anew on each call, so a test can go on using it after a restart without holding on
    // to an earlier object.
    static Ref<JigsawPuzzle> Puzzle() { return InGameEventSystem::Instance()->GetInGameEvent<JigsawPuzzle>(); }
    // Counts what has popped in the level being played; the puzzle's own count stays as it was
    // until the win.
    static int Pending() { return InGameEventSystem::Instance()->GetCachedInGameEventItemCount(Puzzle()); }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    static int PiecesOnTheField() {
        const auto& units = UnitsController::Instance()->allActiveUnits;
        // An empty reference is ruled out before its type is read.
        return static_cast<int>(std::ranges::count_if(
            units, [](const Ref<Unit>& unit) { return unit && unit->unitType == UnitType::JigsawPuzzlePiece; }));
    }

    /// The bot plays until a puzzle piece has popped beside its groups, and the level is then won. Returns the pieces
    /// that the win brought.
    int WinWithAPoppedPiece() {
        EnterLevel();
        int sawPieces = 0;
        // Ends at the first popped piece, or once the moves left are down to the spare ones, which
        // WinLevel still needs.
        while (Pending() == 0 && InputManager::Instance()->GetMovesLeft() > SPARE_MOVES) {
            // Counted before the turn, because the turn may pop the piece and take it off the
            // field.
            sawPieces = std::max(sawPieces, PiecesOnTheField());
            PlayTurn();
        }
        // A piece that falls and pops within one turn is missed by the count on the field, so a
        // pending piece also proves that one fell. The two checks tell a piece that never came
        // from one that came and was not popped.
        EXPECT_GT(sawPieces + Pending(), 0) << "no puzzle piece fell into the level";
        // Read before the win, which hands the pending pieces over to the puzzle.
        const int popped = Pending();
        EXPECT_GT(popped, 0) << "no puzzle piece popped";
        WinLevel();
        Tap("SuccessPanel/Continue");
        return popped;
    }

    // Counts the parts visible on the board. With the panel closed none is visible, so the result
    // is 0 and callers open it first.
    int ShownParts() {
        int shown = 0;
        for (int part = 0; part < JigsawPuzzle::PIECE_COUNT_EACH_PUZZLE; ++part) {
            shown += IsVisible("JigsawPuzzlePanel/Well/Body/Board/Parts/Part" + std::to_string(part)) ? 1 : 0;
        }
        return shown;
    }
};

/// The default rules, in which the puzzle is announced from level 13 and opens from level 15.
class JigsawAnnouncement : public Journey {};

TEST_F(JigsawAnnouncement, ItsLockNamesTheLevelOnWhichItOpens) {
    StartAtLevel(14);
    DismissPopUps();
    EXPECT_TRUE(IsVisible("JigsawPuzzleButton/Lock"));
    EXPECT_EQ(TextOf("JigsawPuzzleButton/Timer"), "Level 15");

    StartAtLevel(15);
    DismissPopUps();
    EXPECT_FALSE(IsVisible("JigsawPuzzleButton/Lock"));
    EXPECT_EQ(TextOf("JigsawPuzzleButton/Timer"), "Ready");
}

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
    // Checks that the eight pieces came back from storage before the level is played, as the ninth
    // piece means nothing without them.
    ASSERT_EQ(Puzzle()->CollectedPiecesCount(), 8);

    WinWithAPoppedPiece();
    DismissPopUps();
    ASSERT_TRUE(Puzzle()->IsPuzzleCompleted(0));
    // Read after the level is won, so that the level's own reward does not count towards the
    // chest's hundred.
    const int gold = Gold();

    Tap("JigsawPuzzleButton");
    WaitFor("JigsawPuzzlePanel/Well/Body/Board/Highlight");
    WaitSeconds(2);
    EXPECT_EQ(TextOf("JigsawPuzzlePanel/Footer/Collect/Label"), "Claim");
    // The chest opens by itself.
    Tap("JigsawPuzzlePanel/Footer/Collect");
    WaitUntilTrue("the chest to open", [] { return Puzzle()->IsPuzzleGiftCollected(0); });
    WaitSeconds(3);
    EXPECT_EQ(Gold(), gold + 100);
    EXPECT_TRUE(Puzzle()->IsPuzzleGiftCollected(0));
    // ElementsAre with a single matcher also fails on a second "Play" event, so the gift must be
    // tracked exactly once.
    EXPECT_THAT(TrackedData("Play"), testing::ElementsAre(testing::HasSubstr(R"("eventName":"JigsawPuzzle")")))
        << "collecting the picture's gift counts as a play";

    // The next picture takes the next pieces.
    EXPECT_EQ(TextOf("JigsawPuzzlePanel/Footer/Collect/Label"), "Continue");
    EXPECT_EQ(ShownParts(), 0);
    // Opened again in the same visit, the paid picture neither flashes nor offers its chest again.
    Tap("JigsawPuzzlePanel/Close");
    WaitUntilGone("JigsawPuzzlePanel");
    Tap("JigsawPuzzleButton");
    WaitSeconds(2);
    EXPECT_EQ(TextOf("JigsawPuzzlePanel/Footer/Collect/Label"), "Continue");
    EXPECT_FALSE(IsVisible("JigsawPuzzlePanel/Well/Body/Board/Highlight"));
    EXPECT_TRUE(CanPress("JigsawPuzzlePanel/Close"));
    EXPECT_EQ(Gold(), gold + 100);
    Restart();
    DismissPopUps();
    // After the restart this shows that the collected gift itself was stored, not just remembered
    // by the open panel.
    EXPECT_EQ(Puzzle()->CollectedGiftCount(), 1);
}

TEST_F(JigsawJourney, TwoFinishedPicturesOfARunningEventAreClaimedOneTapEachAndPagedThrough) {
    const std::vector<int> whole{0, 1, 2, 3, 4, 5, 6, 7, 8};
    Puzzle()->puzzlesData = {{.collectedPieces = whole, .lastSeenPieces = whole},
                             {.collectedPieces = whole, .lastSeenPieces = whole}};
    ASSERT_EQ(Puzzle()->TotalPuzzleCount(), 3);
    const int gold = Gold();
    const std::string body = "JigsawPuzzlePanel/Well/Body/";
    Tap("JigsawPuzzleButton");
    WaitFor("JigsawPuzzlePanel/Footer/Collect");
    WaitSeconds(1);
    // It opens on the run's latest picture, the second of three.
    EXPECT_TRUE(IsVisible(body + "Next"));
    EXPECT_TRUE(IsVisible(body + "Previous"));

    // The first chest brings the gold to 100 above the start. The second pays 200 more, so the
    // total is then 300 above it.
    for (const int paid : {100, 200}) {
        EXPECT_EQ(TextOf("JigsawPuzzlePanel/Footer/Collect/Label"), "Claim");
        const int before = Puzzle()->CollectedGiftCount();
        Tap("JigsawPuzzlePanel/Footer/Collect");
        WaitUntilTrue("the chest", [&] { return Puzzle()->CollectedGiftCount() == before + 1; });
        WaitFor("JigsawPuzzlePanel/Footer/Collect");
        WaitSeconds(1.5f);
        // Checked again after a pause, since a second chest opening by itself would show only some
        // time after the first.
        EXPECT_EQ(Puzzle()->CollectedGiftCount(), before + 1) << "one picture a tap";
        EXPECT_EQ(Gold(), gold + (paid == 100 ? 100 : 300));
    }
    EXPECT_EQ(TextOf("JigsawPuzzlePanel/Footer/Collect/Label"), "Continue");
    EXPECT_FALSE(IsVisible(body + "Next")) << "on the last picture";
    EXPECT_TRUE(IsVisible(body + "Previous"));
}

// The time runs out on a finished picture: its panel must be claimed, and the next run's, in the same visit, closes.
TEST_F(JigsawJourney, ARunThatEndsOwingItsChestIsClaimedAndTheNextRunsPanelClosesAgain) {
    const std::vector<int> whole{0, 1, 2, 3, 4, 5, 6, 7, 8};
    Puzzle()->puzzlesData = {{.collectedPieces = whole, .lastSeenPieces = whole}};
    // The player is away until the run's time is up.
    Minimise(TimeSpan::FromSeconds(Puzzle()->TimerSeconds() + 60));
    TakeTheDailyGift();
    ASSERT_EQ(Puzzle()->eventState, InGameEventState::Completed) << "a chest still owed keeps the run";
    const int gold = Gold();
    Tap("JigsawPuzzleButton");
    WaitFor("JigsawPuzzlePanel/Footer/Collect");
    WaitSeconds(1);
    // While the chest is owed there is no way out of the panel but the collect button.
    EXPECT_FALSE(IsVisible("JigsawPuzzlePanel/Close"));
    Tap("JigsawPuzzlePanel/Footer/Collect");
    WaitUntilTrue("the chest", [] { return Puzzle()->IsPuzzleGiftCollected(0); });
    WaitFor("JigsawPuzzlePanel/Footer/Collect");
    WaitSeconds(1);
    EXPECT_EQ(Gold(), gold + 100);
    // The same button has two jobs here: the first tap claimed the chest, and this one closes the
    // panel and lets the ended run become passive.
    Tap("JigsawPuzzlePanel/Footer/Collect");
    WaitUntilGone("JigsawPuzzlePanel");
    EXPECT_EQ(Puzzle()->eventState, InGameEventState::Passive);

    InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(InGameEventType::JigsawPuzzle);
    ASSERT_EQ(Puzzle()->eventState, InGameEventState::Active);
    Tap("JigsawPuzzleButton");
    WaitFor("JigsawPuzzlePanel/Footer/Collect");
    EXPECT_TRUE(CanPress("JigsawPuzzlePanel/Close"));
}

} // namespace

namespace {

using PieceCounts = std::vector<int>;

// Reduces each picture's record to its number of pieces, in order, so that whole states can be
// compared at a glance.
PieceCounts CountsOf(const JigsawPuzzle& puzzle) {
    PieceCounts counts;
    for (const PuzzleData& record : puzzle.puzzlesData) {
        counts.push_back(static_cast<int>(record.collectedPieces.size()));
    }
    return counts;
}

// The reverse of CountsOf: a count of 8 becomes a record holding pieces 0 to 7. An empty list
// gives no records, while {0} gives one record without pieces.
std::vector<PuzzleData> RecordsOf(const PieceCounts& counts) {
    std::vector<PuzzleData> records;
    for (const int count : counts) {
        PuzzleData record;
        for (int piece = 0; piece < count; ++piece) {
            record.collectedPieces.push_back(piece);
        }
        records.push_back(record);
    }
    return records;
}

/// The rules of the running event, with its three pictures.
using JigsawRules = JigsawJourney;

TEST_F(JigsawRules, CreditedPiecesFillThePicturesInTurnAndThoseBeyondTheLastAreDropped) {
    const struct {
        PieceCounts before;
        int credited;
        PieceCounts after;
    } cases[] = {
        {{}, 1, {1}}, {{8}, 3, {9, 2}}, {{9, 9, 8}, 3, {9, 9, 9}}, {{9, 9, 9}, 2, {9, 9, 9}}, {{0}, 20, {9, 9, 2}},
    };
    // From {8}, three pieces finish the first picture with one and start the second with two,
    // giving {9, 2}. From {9, 9, 8}, one piece fits and two are dropped. Twenty onto {0} split
    // into 9, 9 and 2.
    for (const auto& [before, credited, after] : cases) {
        Puzzle()->puzzlesData = RecordsOf(before);
        Puzzle()->IncreaseEventScore(credited);
        EXPECT_EQ(CountsOf(*Puzzle()), after) << credited << " onto " << testing::PrintToString(before);
        for (const PuzzleData& record : Puzzle()->puzzlesData) {
            std::vector<int> pieces = record.collectedPieces;
            std::ranges::sort(pieces);
            // `unique` finds only neighbouring duplicates, hence the sort before it. It returns
            // the leftover tail, which is empty when no piece occurs twice.
            EXPECT_EQ(std::ranges::unique(pieces).size(), 0u) << "a piece twice";
            EXPECT_TRUE(std::ranges::all_of(pieces, [](int piece) { return piece >= 0 && piece < 9; }));
        }
    }
}

// With 26 of the 27 pieces collected, fifty draws must yield exactly one piece: none would leave
// the picture unfinishable in this level, and two would bring a piece with no place.
TEST_F(JigsawRules, OnlyTheLastMissingPieceCanFallIntoALevel) {
    Puzzle()->puzzlesData = RecordsOf({9, 9, 8});
    int spawned = 0;
    for (int draw = 0; draw < 50; ++draw) {
        spawned += Puzzle()->ReadyToSpawnObject() ? 1 : 0;
    }
    EXPECT_EQ(spawned, 1);
    Puzzle()->ResetSpawnConditions();
    // Up to six draws; `||` stops at the first that succeeds.
    EXPECT_TRUE(Puzzle()->ReadyToSpawnObject() || Puzzle()->ReadyToSpawnObject() || Puzzle()->ReadyToSpawnObject() ||
                Puzzle()->ReadyToSpawnObject() || Puzzle()->ReadyToSpawnObject() || Puzzle()->ReadyToSpawnObject())
        << "a new level may bring it again";
}

TEST_F(JigsawRules, APiecesChanceFollowsTheLevelGrowsWithEachMissAndStopsAtTheLimit) {
    GameUnitSpawnConditions conditions;
    conditions.spawnChances = {{.level = 10, .chance = 20}, {.level = 50, .chance = 40}};
    conditions.spawnableGameUnitLimit = 2;
    conditions.spawnChanceForPerAttempt = 10;
    // An entry's level is the last one it covers: level 10 still has 20, level 11 moves on to 40.
    // Level 80 lies past the last entry and keeps that entry's chance.
    for (const auto [level, chance] : {std::pair{5, 20.0f}, {10, 20.0f}, {11, 40.0f}, {30, 40.0f}, {80, 40.0f}}) {
        UserDataController::Instance()->levelIndex = level;
        EXPECT_EQ(conditions.GetSpawnChance(), chance) << level;
    }

    // At level 5: 20 and 10 a miss, so certain after eight misses in a row.
    UserDataController::Instance()->levelIndex = 5;
    int certain = 0;
    for (int draw = 0; draw < 100; ++draw) {
        // The reset also clears the spawned count. Without it the limit of 2 would refuse every
        // draw after the second success.
        conditions.ResetSpawnConditions();
        conditions.spawnAttemptCount = 8;
        certain += conditions.ReadyToSpawnObject() ? 1 : 0;
    }
    EXPECT_EQ(certain, 100);
    // A success sets the misses back to 0 and counts one spawned unit.
    EXPECT_EQ(std::pair(conditions.spawnAttemptCount, conditions.spawnedGameUnitCount), std::pair(0, 1));

    conditions.spawnedGameUnitCount = 2;
    conditions.spawnAttemptCount = 20;
    for (int draw = 0; draw < 10; ++draw) {
        EXPECT_FALSE(conditions.ReadyToSpawnObject()) << "past the level's limit";
    }
    // Refused draws count as attempts too: 20 and ten more make 30.
    EXPECT_EQ(conditions.spawnAttemptCount, 30);
    conditions.ResetSpawnConditions();
    EXPECT_EQ(std::pair(conditions.spawnAttemptCount, conditions.spawnedGameUnitCount), std::pair(0, 0));

    // Without a chance of its own, a draw still takes one in a hundred.
    conditions.spawnChances = {{.level = 100, .chance = 0}};
    conditions.spawnChanceForPerAttempt = 0;
    // Set above the number of draws, so that the limit cannot hold back the count.
    conditions.spawnableGameUnitLimit = 10000;
    int spawned = 0;
    for (int draw = 0; draw < 5000; ++draw) {
        spawned += conditions.ReadyToSpawnObject() ? 1 : 0;
    }
    // One in a hundred of 5000 draws is 50 on average; the wide bounds leave room for chance.
    EXPECT_GT(spawned, 20);
    EXPECT_LT(spawned, 90);
}

TEST_F(JigsawRules, TheRunsGoRoundThePicturesAndAnEmptyRecordRestoresAsOnePicture) {
    const int first = Puzzle()->eventIndex;
    // Each disabled run moves on to another picture, so as many runs as there are pictures lead
    // back to the first index.
    for (int run = 0; run < Puzzle()->TotalPuzzleCount(); ++run) {
        Puzzle()->DisableEvent(false);
    }
    EXPECT_EQ(Puzzle()->eventIndex, first);
    EXPECT_TRUE(Puzzle()->puzzlesData.empty());

    InGameEventData record = Puzzle()->GetEventData();
    record.eventSpecificData = R"({"puzzlesData":[]})";
    Puzzle()->Initialize(record);
    // The braces make a list with one element, 0: one picture without pieces, not an empty list.
    EXPECT_EQ(CountsOf(*Puzzle()), PieceCounts{0});
}

} // namespace

namespace {

/// The parameter is the number of frames between the chest's opening, which grants it, and the kill; -1 kills while
/// the chest is still closed on the screen.
class KilledJigsaw : public JigsawJourney, public testing::WithParamInterface<int> {};

TEST_P(KilledJigsaw, TheChestIsGrantedExactlyOnce) {
    const std::vector<int> whole{0, 1, 2, 3, 4, 5, 6, 7, 8};
    Puzzle()->puzzlesData = {{.collectedPieces = whole, .lastSeenPieces = whole}};
    // Both copies are written before the kill, so that the restart finds the finished picture
    // whichever of them it loads.
    InGameEventSystem::Instance()->SaveEventDatas();
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    WaitSeconds(1);
    Tap("JigsawPuzzleButton");
    const int gold = Gold();
    Tap("JigsawPuzzlePanel/Footer/Collect");
    if (GetParam() < 0) {
        WaitSeconds(0.5f);
        // Guards the case itself: had the chest already opened within the half second, the kill
        // would come too late to test an unopened one.
        ASSERT_FALSE(Puzzle()->IsPuzzleGiftCollected(0));
    } else {
        WaitUntilTrue("the chest to open", [] { return Puzzle()->IsPuzzleGiftCollected(0); });
        for (int frame = 0; frame < GetParam(); ++frame) {
            Step();
        }
    }
    KillAndRestart();
    DismissPopUps();
    WaitSeconds(1);
    const bool claimed = Puzzle()->IsPuzzleGiftCollected(0);
    // Either outcome of the kill is accepted, as long as gold and gift agree: claimed with 100
    // more, or unclaimed with none. Paid but still claimable, or claimed without pay, fails.
    EXPECT_EQ(Gold(), gold + (claimed ? 100 : 0));
    if (!claimed) {
        EXPECT_EQ(Puzzle()->ClaimableGiftCount(), 1) << "still owed, and still claimable";
    }
}

// The end of the range is left out, so the parameter runs through -1, 0, 1, 2 and 3; 0 kills as
// soon as the chest is seen to be collected.
INSTANTIATE_TEST_SUITE_P(Frames, KilledJigsaw, testing::Range(-1, 4));

} // namespace
