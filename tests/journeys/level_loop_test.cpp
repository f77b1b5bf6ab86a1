/*
 * Drives the running game the way a player would and checks what comes of it, from a first tap on
 * a group to the walk into the next level. A fixture brings up a level, Stage puts pieces at
 * chosen world positions, and a tap or a wait lets frames run before the game's singletons are
 * asked what changed. Rows are spelled in letters, where k is a pink bubble and o a piece that
 * does not group with it. Many checks depend on the moment they run at, so the waits between them
 * are part of what is tested and cannot be shortened or reordered freely.
 */
#include "driver/bot.h"
#include "driver/stage.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/text/text.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/goals/goal.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/content/zones/game_zone.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/feedback/booster_tracking.h"
#include "game/level/loop/feedback/collect_indicator.h"
#include "game/level/loop/feedback/game_combo_animation.h"
#include "game/level/loop/feedback/in_game_character_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/blocks/collected/key.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/colored/bubble.h"
#include "game/startup/loading/loading_manager.h"
#include "support/own_level.h"

namespace {

/// An empty field with plenty of moves. Pink bubbles count for no goal there.
class LevelLoop : public Journey {
protected:
    // The board is cleared only once play has begun and two seconds have passed, so whatever has
    // arrived by then goes too. The counter is read last and gives MovesSpent() its zero point.
    void SetUp() override {
        StartAtLevel(4);
        WaitUntilPlaying();
        WaitSeconds(2);
        Stage::Clear();
        movesAtStart = InputManager::Instance()->GetMovesLeft();
    }

    // Right only while taps alone change the counter. After a test calls SetMovesLeft the
    // difference no longer tells how many moves were spent.
    int MovesSpent() const { return movesAtStart - InputManager::Instance()->GetMovesLeft(); }
    // Static, so that a lambda without captures can ask for it inside a wait.
    static const Ref<HighlightSystem>& Highlight() { return GameManager::Instance()->highlightSystem; }
    // The position is read at the moment of the call, so the touch lands where the piece is now
    // and not where it was placed. With 0 seconds it is a plain tap.
    void TapPiece(const Ref<Unit>& piece, float holdSeconds = 0) { TapWorld(piece->node->Position(), holdSeconds); }

    int movesAtStart = 0;
};

// The rows lie three units apart in height, so the trio and the five stay two groups although both
// are pink.
TEST_F(LevelLoop, ALoneBubbleIsRefusedATrioPopsAndAFiveBecomesARocket) {
    const auto row = Stage::PlaceRow("okkk", {-2, 3});
    const auto five = Stage::PlaceRow("kkkkk", {-2, 0});

    // The o at the end of the row has no partner. Its tap has to cost nothing, yet be heard as
    // refused.
    TapPiece(row[0]);
    EXPECT_EQ(AudioListener::TimesPlayed("UnclickableUnit"), 1);
    EXPECT_EQ(MovesSpent(), 0);

    // There are 3 + 5 = 8 pink bubbles, so 5 are left once the trio is gone. The whole group makes
    // one pop sound, not three.
    TapPiece(row[1]);
    EXPECT_EQ(Stage::Count("bubble_pink"), 5);
    EXPECT_EQ(MovesSpent(), 1);
    EXPECT_EQ(AudioListener::TimesPlayed("BubblePop"), 1);

    // Copied before the tap, which uses the bubble up. The second of the five is tapped and not
    // the middle one, so a rocket that appeared at the group's centre would fail the distance
    // check below.
    const Vec2 tapped = five[1]->node->Position();
    TapPiece(five[1]);
    WaitSeconds(0.5f);
    const auto boosters = UnitsController::Instance()->GetActiveUnitList(UnitType::Booster);
    ASSERT_EQ(boosters.size(), 1u);
    EXPECT_EQ(Stage::Count("rocket_horizontal"), 1);
    EXPECT_LT(Distance(boosters[0]->node->Position(), tapped), 0.1f);
    EXPECT_EQ(Stage::Count("bubble_pink"), 0);
    EXPECT_EQ(Bot::UnfinishedBusiness(), "");
    EXPECT_EQ(BoosterTracking::GetTrackingData().horizontalRocketM.createdByPlayer, 1);
}

// The row runs pair, frozen bubble, free bubble, all pink and in reach of their neighbours. Only
// the ice can keep the last one out of the group.
TEST_F(LevelLoop, IceEndsAGroupAndBreaksBesideIt) {
    const auto pair = Stage::PlaceRow("kk", {-2, 0});
    const auto frozen = Stage::Place("bubble_pink", {0.05f, 0}, UnitState::FrozenLocked);
    Stage::Place("bubble_pink", {1.1f, 0});
    int turnsCompleted = 0;
    LevelSignals::OnTurnComplete.Subscribe([&] { ++turnsCompleted; });

    TapPiece(pair[0]);
    // Four pink bubbles less the tapped pair make 2: the frozen one loses its ice but stays, and
    // the free one behind it was never joined to the group.
    EXPECT_EQ(Stage::Count("bubble_pink"), 2);
    EXPECT_TRUE(frozen->IsUnlocked());
    EXPECT_EQ(Bot::UnfinishedBusiness(), "");

    // A blast that no tap began does not end that turn a second time.
    Stage::Place("tnt", {0, 4}).As<TriggerUnit>()->Trigger(0, PopResource::PopOne);
    EXPECT_EQ(turnsCompleted, 1);
}

TEST_F(LevelLoop, AGroupThawsAFrozenBoosterBesideItAndLeavesAFreeOneAlone) {
    const auto pair = Stage::PlaceRow("kk", {-2, 0});
    // One booster sits a unit above the first bubble and the other a unit to the right of the
    // second, so both touch the pair that pops.
    const Ref<Unit> frozen =
        Stage::Place("rocket_vertical", pair[0]->node->Position() + Vec2(0, 1), UnitState::FrozenLocked);
    const Ref<Unit> free = Stage::Place("rocket_horizontal", pair[1]->node->Position() + Vec2(1, 0));
    // A token is cancelled when its piece leaves play. Taken before the tap, it tells later
    // whether the piece stayed the whole time or went off.
    const CancellationToken frozenInPlay = frozen->WhileActive();
    const CancellationToken freeInPlay = free->WhileActive();

    TapPiece(pair[0]);
    WaitSeconds(1.5f);
    // Setting off a frozen booster only takes its ice: it fires at the next hit.
    ASSERT_FALSE(frozenInPlay.IsCancelled());
    EXPECT_TRUE(frozen->IsUnlocked());
    EXPECT_FALSE(frozen->IsChecked());
    EXPECT_FALSE(freeInPlay.IsCancelled());
    EXPECT_EQ(MovesSpent(), 1);
    EXPECT_EQ(Bot::UnfinishedBusiness(), "");
}

TEST_F(LevelLoop, HoldingShowsTheGroupAndPopsNothing) {
    const auto row = Stage::PlaceRow("kkko", {-2, 0});
    bool wasShown = false;
    // The hook wraps the frames that run during the press and must call runFrame itself, or the
    // game would stand still. Looking after each frame is needed because the highlight is gone
    // again by the time the press is over.
    aroundFrame = [&](const auto& runFrame) {
        runFrame();
        wasShown = wasShown || Highlight()->IsShowing();
    };
    TapPiece(row[0], 0.3f);
    // The hook holds a reference to a local variable, so it is taken off before that variable goes
    // out of scope.
    aroundFrame = nullptr;

    EXPECT_TRUE(wasShown);
    // Hiding the highlight does not forget its group: the third bubble still counts as highlighted
    // while nothing is showing.
    EXPECT_TRUE(Highlight()->IsHighlightedObject(row[2]));
    EXPECT_FALSE(Highlight()->IsShowing());
    EXPECT_EQ(MovesSpent(), 0);
}

// Call the interval T. The press starts at T - 0.5 and lasts 1 second, so it spans the moment the
// hint was due. After the release there is still no hint at T - 0.3, but there is one at T + 0.2.
// Counting from the start of the press would have shown it at T - 1 after the release, so the idle
// time has to begin anew when the finger lifts.
TEST_F(LevelLoop, TheHintComesAfterTheIdleIntervalAndAHeldPressPutsItOff) {
    Stage::PlaceRow("kkko", {-2, 0});
    const Ref<Unit> block = Stage::Place("wood_1", {0, 3});
    const Ref<InputManager> input = InputManager::Instance();
    const float interval = input->autoHighlightTime;
    // Starts the idle time from zero here, so the seconds spent in SetUp do not bring the hint
    // early.
    input->inputTimer = 0;
    WaitSeconds(interval - 0.5f);
    TapPiece(block, 1);
    WaitSeconds(interval - 0.3f);
    EXPECT_FALSE(Highlight()->IsShowing());
    WaitSeconds(0.5f);
    EXPECT_TRUE(Highlight()->IsShowing());
}

// Setting 0 moves tells listeners false, and bringing input back tells them true once. The tap
// then spends the one move left: isActive turns false, but the list must not grow by a third
// entry.
TEST_F(LevelLoop, SpendingTheLastMoveSwitchesInputOffQuietlyWhileSettingNoMovesTellsListeners) {
    const Ref<InputManager> input = InputManager::Instance();
    std::vector<bool> told;
    input->OnInputStateChange.Subscribe([&](bool isActive) { told.push_back(isActive); });
    input->SetMovesLeft(0);
    input->SetMovesLeft(1);
    input->SetActive(true);
    TapPiece(Stage::PlaceRow("kk", {0, 0})[0]);
    EXPECT_FALSE(input->isActive);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(LevelLoop, HoldingABoosterLightsItsAreaFromTheBoosterItself) {
    const Ref<Unit> rocket = Stage::Place("rocket_vertical", {0, 0});
    const Ref<Node> camera = GameManager::Instance()->cameraController->node;
    bool wasOnTheRocket = false;
    // The rocket is tested before its node is asked, since the hook may run in a frame where the
    // reference is empty.
    aroundFrame = [&](const auto& runFrame) {
        runFrame();
        wasOnTheRocket = wasOnTheRocket || (rocket && rocket->node->Find("BoosterLight"));
    };
    TapPiece(rocket, 0.3f);
    aroundFrame = nullptr;

    EXPECT_TRUE(wasOnTheRocket) << "the light grows from the booster, and moves with it";
    EXPECT_TRUE(camera->Find("BoosterLight")) << "once hidden, the light goes back to the camera";
    EXPECT_EQ(MovesSpent(), 0);
}

TEST_F(LevelLoop, UnderTheShadowOnlyHighlightedPiecesTakeATap) {
    const auto row = Stage::PlaceRow("kkoo", {-2, 0});
    // The two o pieces would pop on an open board, so a tap on them that costs nothing can only be
    // the shadow's doing. The tap on the lit pair then has to pop it and lift the shadow.
    Highlight()->ShowHighlightUnits(Highlight()->GetHighlightedUnits(row[0]), false, true);
    TapPiece(row[3]);
    EXPECT_EQ(MovesSpent(), 0);
    TapPiece(row[0]);
    EXPECT_EQ(MovesSpent(), 1);
    EXPECT_FALSE(Highlight()->isShadowMaskActive);
}

TEST_F(LevelLoop, TheHintShowsTheLargestGroupOrElseTheBestBooster) {
    // A pair of o beside a trio of k: the hint has to pick the trio, so its last piece is lit and
    // the first of the pair is not.
    const auto row = Stage::PlaceRow("ookkk", {-2, 0});
    WaitUntilTrue("the hint", [] { return Highlight()->IsShowing(); });
    EXPECT_TRUE(Highlight()->IsHighlightedObject(row[4]));
    EXPECT_FALSE(Highlight()->IsHighlightedObject(row[0]));

    // Both groups are still on the board, yet the hint has to move on to a booster, and to the
    // bomb over the cross rocket. The two stand four units apart to keep them from touching.
    Stage::Place("rocket_cross", {-2, 3});
    const auto bomb = Stage::Place("bomb", {2, 3});
    WaitUntilTrue("the bomb to glow", [&] { return Highlight()->IsHighlightedObject(bomb); });
}

// The letters alternate, so no piece has a neighbour of its own kind and no tap could pop
// anything.
TEST_F(LevelLoop, ABoardWithoutAPairRegroupsAtNoCost) {
    const auto row = Stage::PlaceRow("kokoko", {-3, 0});
    // Game time stands still during the shuffle, which makes a scale of 0 the sign that it has
    // begun. Input is refused for as long.
    WaitUntilTrue("the shuffle", [] { return Time::Scale() == 0; });
    EXPECT_FALSE(InputManager::Instance()->IsReadyForClick());
    WaitSeconds(0.7f);

    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(InputManager::Instance()->IsReadyForClick());
    // All three k of the row now form one group, where before each stood alone.
    EXPECT_EQ(row[0].As<Bubble>()->FindGroup().bubbles.size(), 3u);
    EXPECT_EQ(MovesSpent(), 0);
}

// Pieces placed 0.9 apart are close enough to merge without a tap, which is why no move may be
// spent by the end.
TEST_F(LevelLoop, RocketsMergeIntoCrossRocketsAndThoseIntoABomb) {
    Stage::Place("rocket_horizontal", {-0.5f, 0});
    Stage::Place("rocket_vertical", {0.4f, 0});
    WaitSeconds(0.8f);
    EXPECT_EQ(Stage::Count("rocket_cross"), 1);

    // The merged rocket is the one piece on the board, so the first entry is it. Its position is
    // copied to set a line rocket right above it.
    const Vec2 cross = UnitsController::Instance()->allActiveUnits.at(0)->node->Position();
    Stage::Place("rocket_horizontal", cross + Vec2(0, 1));
    WaitSeconds(0.8f);
    EXPECT_EQ(Stage::Count("rocket_horizontal"), 1) << "a line rocket does not merge with a cross rocket";

    Stage::Clear();
    Stage::Place("rocket_cross", {-0.5f, 0});
    Stage::Place("rocket_cross", {0.4f, 0});
    WaitSeconds(0.8f);
    EXPECT_EQ(Stage::Count("bomb"), 1);
    EXPECT_EQ(UnitsController::Instance()->allActiveUnits.size(), 1u);
    EXPECT_EQ(MovesSpent(), 0);
}

// The horizontal rocket is 2 units from the bomb and the vertical one about 3.2, since the root of
// 2.5² + 2² is 3.2. Only the nearer may fire, and it costs no move of its own.
TEST_F(LevelLoop, ABombGoesOffAfterItsFuseShakesTheViewAndFiresOnlyTheNearestBooster) {
    const auto bomb = Stage::Place("bomb", {0, 0});
    Stage::Place("rocket_horizontal", {0, 2});
    Stage::Place("rocket_vertical", {-2.5f, -2});
    TapPiece(bomb);
    // The fuse burns out between 0.3 and 0.5 seconds after the tap. Until then the bomb stays on
    // the board and input is refused.
    WaitSeconds(0.3f);
    EXPECT_EQ(Stage::Count("bomb"), 1);
    EXPECT_FALSE(InputManager::Instance()->IsReadyForClick());
    WaitSeconds(0.2f);
    EXPECT_EQ(Stage::Count("bomb"), 0);
    EXPECT_TRUE(Tween::IsTweening(GameManager::Instance()->cameraController->node));

    WaitUntilTrue("the turn to end", [] { return Bot::UnfinishedBusiness().empty(); });
    EXPECT_EQ(Stage::Count("rocket_horizontal"), 0);
    EXPECT_EQ(Stage::Count("rocket_vertical"), 1);
    EXPECT_EQ(MovesSpent(), 1);
}

// Spending the last move does not fail the level at once: for a moment the status is
// WaitingForFinish, and half a second later it is Fail.
TEST_F(LevelLoop, TheLastMoveFailsTheLevelAfterAMomentAndAContinueResumesIt) {
    const Ref<GameManager> game = GameManager::Instance();
    InputManager::Instance()->SetMovesLeft(1);
    TapPiece(Stage::PlaceRow("kk", {0, 0})[0]);
    EXPECT_EQ(game->gameStatus, GameStatus::WaitingForFinish);
    WaitSeconds(0.5f);
    EXPECT_TRUE(game->IsGameStatusMatch(GameStatus::Fail));
    EXPECT_EQ(game->CurrentEndGameOfferIndex(), 0);

    game->ContinueGameWithExtraMoves(5, nullptr);
    WaitUntilPlaying();
    EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), 5);
    // One tap was made, yet all the starting moves count as used: the figure follows the counter,
    // which SetMovesLeft(1) had already run down, and the 5 bought moves are still unspent.
    EXPECT_EQ(game->GetUsedMoveCount(), movesAtStart);
}

TEST_F(LevelLoop, OutOfMovesTheLevelWaitsAMomentOrLongerWhileAKeyMayStillFall) {
    const Ref<GameManager> game = GameManager::Instance();
    // The second number is a time at which the level must still be waiting, the third how much
    // later it must have failed. Without a key the limit lies between 0.2 and 0.35 seconds, with
    // one on the board between 1.9 and 2.2.
    const std::tuple<bool, float, float> cases[] = {{false, 0.2f, 0.15f}, {true, 1.9f, 0.3f}};
    for (const auto& [withKey, stillWaitingAt, failedAfter] : cases) {
        if (withKey) {
            Stage::Place("key", {0, 2});
        }
        InputManager::Instance()->SetMovesLeft(0);
        game->CheckGameState();
        EXPECT_EQ(game->gameStatus, GameStatus::WaitingForFinish) << withKey;
        WaitSeconds(stillWaitingAt);
        game->CheckGameState();
        EXPECT_EQ(game->gameStatus, GameStatus::WaitingForFinish) << withKey;
        WaitSeconds(failedAfter);
        // Without a key the state is checked once more to bring the failure about. With a key the
        // level has to fail without that call.
        if (!withKey) {
            game->CheckGameState();
        }
        EXPECT_TRUE(game->IsGameStatusMatch(GameStatus::Fail)) << withKey;
        game->ContinueGameWithExtraMoves(5, nullptr);
        WaitUntilPlaying();
    }
    // Both rounds share one level, so their results add up: two failures, and 2 × 5 extra moves.
    EXPECT_EQ(game->failCount, 2);
    EXPECT_EQ(game->purchasedExtraMoveAmount, 10);
}

// The first indicator starts at 0 and the second at 0.5 seconds. At 1.1 the first is gone and the
// second is 0.6 old; at 1.6 the second is gone too. A shared timer would have removed both
// together or kept the first too long.
TEST_F(LevelLoop, ACollectIndicatorRisesForItsOwnSecondAndCountsNoLessThanNothing) {
    const Ref<UnitsController> units = UnitsController::Instance();
    const auto shown = [&] { return units->unitsParent->GetAllInChildren<CollectIndicator>(); };
    // An amount below zero is shown as +0, not as a negative count.
    units->PlayCollectIndicator(Sprite(), -3, {0, 0});
    ASSERT_EQ(shown().size(), 1u);
    const Ref<CollectIndicator> first = shown().front();
    EXPECT_EQ(first->node->Find("Count")->Get<Text>()->GetText(), "+0");

    WaitSeconds(0.5f);
    units->PlayCollectIndicator(Sprite(), 4, {1, 0}, 5);
    EXPECT_EQ(shown().size(), 2u);
    WaitSeconds(0.6f);
    ASSERT_EQ(shown().size(), 1u);
    // Makes sure that it is the older indicator that left, not merely that one of the two did.
    EXPECT_NE(shown().front(), first);
    EXPECT_EQ(shown().front()->node->Find("Count")->Get<Text>()->GetText(), "+4");
    WaitSeconds(0.5f);
    EXPECT_TRUE(shown().empty());
}

// Each rocket stands at the right end of its own row, three units apart in height. The first takes
// 5 bubbles and the wood piece, the second 7 bubbles, which gives the report 2 rockets, 5 + 7 = 12
// bubbles and 1 other piece.
TEST_F(LevelLoop, AWonLevelReportsWhatItsBoostersTook) {
    Stage::PlaceRow("kkkkk", {-3, 0});
    Stage::Place("wood_1", {-4.2f, 0});
    const Ref<Unit> first = Stage::Place("rocket_horizontal", {3, 0});
    Stage::PlaceRow("kkkkkkk", {-4, 3});
    const Ref<Unit> second = Stage::Place("rocket_horizontal", {3.5f, 3});
    TapPiece(first);
    WaitSeconds(1);
    TapPiece(second);
    WaitSeconds(1);
    WinLevel();

    std::vector<Value> reports;
    // A log that cannot be read becomes an empty text, so the test ends at the count of reports
    // below and not in the middle of parsing.
    const std::string log = Files::TryRead(Paths::Data() / "Services" / "product-analytics.log").value_or("");
    for (const std::string& line : Strings::SplitNonEmpty(log, '\n')) {
        // The spaces on both sides keep events with a longer name from matching. What follows the
        // marker up to the end of the line is parsed as JSON.
        constexpr std::string_view EVENT = " event BoosterTracking ";
        if (const auto start = line.find(EVENT); start != std::string::npos) {
            reports.push_back(Json::Parse(line.substr(start + EVENT.size())));
        }
    }
    ASSERT_EQ(reports.size(), 1u) << "one report, at the win";
    const std::pair<const char*, const char*> expected[] = {{"HorizontalRocket_TotalCount_P", "0_2_0"},
                                                            {"HorizontalRocket_TargetBubble_P", "0_12_0"},
                                                            {"HorizontalRocket_TargetOther_P", "0_1_0"},
                                                            {"Bomb_TotalCount_P", "0_0_0"}};
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(reports[0][name].AsText(), value) << name;
    }
    EXPECT_THAT(reports[0]["Level_Details"].AsText(), testing::StartsWith("Level-004_1_"));
    EXPECT_THAT(reports[0]["Level_Details"].AsText(), testing::EndsWith("_2"));
}

// Sixteen pieces in a 4 by 4 grid, 1.5 units apart and alternating in kind, so no pink bubble has
// another beside it and a group cannot take several at once.
TEST_F(LevelLoop, AfterAWinTheLeftoversPopInOneHitEachAtAHundredASecond) {
    std::vector<CancellationToken> inPlay;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const std::string kind = (row + column) % 2 == 0 ? "wood_3" : "bubble_pink";
            inPlay.push_back(Stage::Place(kind, {-3 + 1.5f * column, -2 + 1.5f * row})->WhileActive());
        }
    }
    for (const std::shared_ptr<Goal>& goal : LevelManager::Instance()->GetCurrentLevel()->goals) {
        // Goals are met by score alone, with nothing popped, so all sixteen pieces are still there
        // when the level is won.
        while (!goal->IsCompleted()) {
            goal->UpdateScore(true);
        }
    }
    // The last move wins: no move is left for the boosters of a combo.
    InputManager::Instance()->SetMovesLeft(0);
    GameManager::Instance()->CheckGameState();
    const Ref<UnitsController> units = UnitsController::Instance();
    WaitUntilTrue("the pop of all", [] { return GameManager::Instance()->IsGameStatusMatch(GameStatus::PopAllUnits); });
    // Sounds and time are measured from the start of this stage, so that what came before does not
    // count.
    const int popsBefore = AudioListener::TimesPlayed("BubblePop");
    const float start = Time::Elapsed();
    WaitUntilTrue("the leftovers", [&] { return units->allActiveUnitsPopped; });
    // Sixteen pieces at a hundredth of a second each and one hundredth more make 0.17 seconds,
    // give or take 0.04.
    EXPECT_NEAR(Time::Elapsed() - start, 16 * 0.01f + 0.01f, 0.04f);
    EXPECT_EQ(AudioListener::TimesPlayed("BubblePop") - popsBefore, 4) << "one pop sound for every fourth piece";
    EXPECT_TRUE(std::ranges::all_of(inPlay, &CancellationToken::IsCancelled));
}

TEST_F(LevelLoop, AChainOfBlastsIsPraisedUntilOneHitsNothing) {
    const Ref<GameManager> game = GameManager::Instance();
    // The score carries over from blast to blast: 90 earns no praise, but 5 more reach level 1,
    // then the sums 120 and 145 reach levels 2 and 3. A blast that pops 0 pieces drops the level
    // to 0.
    const std::pair<int, int> poppedAndLevel[] = {{90, 0}, {5, 1}, {25, 2}, {25, 3}, {0, 0}};
    for (const auto& [popped, level] : poppedAndLevel) {
        game->IncreaseGameComboScore(popped);
        EXPECT_EQ(game->gameComboAnimation->ComboLevel(), level) << popped;
    }
}

TEST_F(LevelLoop, TheMascotGetsBoredWakesAtAPopAndStaysWorriedThroughACombo) {
    using Mood = InGameCharacterController::State;
    const auto mascot = InGameCharacterController::Instance();
    WaitUntilTrue("boredom", [&] { return mascot->CurrentState() == Mood::Bored; });
    TapPiece(Stage::PlaceRow("kk", {0, 0})[0]);
    EXPECT_EQ(mascot->CurrentState(), Mood::BlinkingEye);
    WaitUntilTrue("the mascot to idle", [&] { return mascot->CurrentState() == Mood::Idle; });

    // The tap takes the counter from 6 to 5, which is low enough to worry the mascot. The surprise
    // after it may pass, but three seconds later the mood has to be Worried and not Idle.
    InputManager::Instance()->SetMovesLeft(6);
    TapPiece(Stage::PlaceRow("kk", {0, 0})[0]);
    mascot->Surprised();
    WaitSeconds(3);
    EXPECT_EQ(mascot->CurrentState(), Mood::Worried);
}

// Levels with two zones, entered while the camera is still on its way to the first, so that a tap
// meets the opening and not the play.
class Opening : public OwnLevel {
protected:
    // The player's level decides what a tap does here: at 2 the opening goes on regardless, at 3
    // the tap cuts it short. Returns when the cover is open, before the camera has arrived.
    void Open(int playersLevel) {
        Load("{moves: 30, goals: {blue: 80}, colors: [blue, pink],"
             " zones: [{gate: own, walls: [{line: [[-5, -6], [5, -6]]}]}, {field: cup}]}",
             playersLevel);
        WaitUntilTrue("the cover to open", [] { return !LoadingManager::Instance()->isLoadingAnimationActive; });
    }

    /// The key falls onto its padlock while the camera still travels down. Returns once it is on its way.
    void LoadKeyAbovePadlock() {
        // The walls close in from x 5 to 1.6 below the key, leading it to a gate that asks for one
        // key. The player's level is 30, well past the third, so a tap may cut the opening.
        Load(R"(
moves: 30
goals: {blue: 80}
colors: [blue, pink]
zones:
  - field: [[5, 8], [5, -0.5], [2.05, -3.5], [2.05, -5.1, 0.2], [1.6, -5.6, 0.2], [1.6, -7.3]]
    gate: {key: 1}
    place: {put: key, at: [0, -2.4]}
  - {field: cup}
)",
             30);
        WaitUntilTrue("the cover to open", [] { return !LoadingManager::Instance()->isLoadingAnimationActive; });
        WaitUntilTrue("the key to fly to its padlock", IsKeyWaitedFor);
    }

    // True while the key flies to its padlock. False means either that it has not set out or that
    // it has landed, so a test that waits for the landing must have seen it true first.
    static bool IsKeyWaitedFor() {
        const std::vector<Ref<Node>> waiting = GameManager::Instance()->WaitingObjects().ToVector();
        return std::ranges::any_of(waiting, [](const Ref<Node>& object) { return bool(object->Get<Key>()); });
    }

    // Needs the opening to be still playing, or the tap would not be a cut at all; the first line
    // checks that.
    void TapAndExpectThePadlockToOpen() {
        ASSERT_TRUE(GameManager::Instance()->IsGameStatusMatch(GameStatus::StartAnimationPlaying));
        TapAt({500, 1000});
        WaitUntilTrue("the padlock to open", [] { return AudioListener::TimesPlayed("UnlockWithKey") == 1; }, 10);
        EXPECT_TRUE(GameManager::Instance()->WaitingObjects().empty())
            << "a level that waits for the key can never end";
        // The gate gives way, and the first piece through it takes the level to its next zone.
        WaitUntilTrue("the next zone", [] { return LevelManager::Instance()->currentGameZoneIndex == 1; }, 10);
    }

    // Negative while the camera is below the zone, and 0 once it has arrived.
    static float HeightAboveFirstZone() {
        return GameManager::Instance()->cameraController->node->Position().y -
               LevelManager::Instance()->levelGenerator->gameZones.at(0)->node->Position().y;
    }
};

TEST_F(Opening, TravelsToTheFirstZoneWhateverANewPlayerTaps) {
    Open(2);
    const float start = HeightAboveFirstZone();
    EXPECT_LT(start, -10);
    TapAt({500, 1000});
    // A cut would have put the camera at 0 at once, as it does for the third level. Here it has to
    // be exactly where it was before the tap.
    EXPECT_EQ(HeightAboveFirstZone(), start);
    EXPECT_TRUE(UnitsController::Instance()->allActiveUnits.empty());
    WaitUntilPlaying();
    EXPECT_FLOAT_EQ(HeightAboveFirstZone(), 0);
}

TEST_F(Opening, IsCutShortByATapFromTheThirdLevelOn) {
    Open(3);
    TapAt({500, 1000});
    EXPECT_FLOAT_EQ(HeightAboveFirstZone(), 0);
    WaitSeconds(0.5f);
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Playing);
    EXPECT_FALSE(UnitsController::Instance()->allActiveUnits.empty());
}

TEST_F(Opening, ACutLetsAKeyOnItsWayToItsPadlockLandAndOpenIt) {
    LoadKeyAbovePadlock();
    TapAndExpectThePadlockToOpen();
}

TEST_F(Opening, ACutAsTheKeyLandsLetsThePadlockOpenItsGate) {
    LoadKeyAbovePadlock();
    // The key was seen on its way when the level was loaded, so its absence from the waiting
    // objects now means that it has landed. The tap then falls between the landing and the opening
    // of the padlock.
    WaitUntilTrue("the key to land", [] { return !IsKeyWaitedFor(); });
    TapAndExpectThePadlockToOpen();
}

class UnclickableZones : public OwnLevel {};

TEST_F(UnclickableZones, RefuseATapOnWhatTheyCoverButNotAGroupThatReachesIn) {
    // Two cases, from x -4 to -1 and from 1 to 4.
    Play("{moves: 30, goals: {blue: 80}, colors: [blue, pink], unclickable: [{at: [2.5, 0], size: [3, 3], mirror: "
         "true}]}");
    Stage::Clear();
    const int movesAtStart = InputManager::Instance()->GetMovesLeft();
    // This row lies wholly in the left zone. The other begins at x 0.3, outside the right zone,
    // and reaches into it with its second and third bubble.
    const auto covered = Stage::PlaceRow("kkk", {-3.5f, 0.5f});
    const auto reaching = Stage::PlaceRow("kkk", {0.3f, -0.5f});
    EXPECT_FALSE(Bot::CanReach(covered[1]));
    EXPECT_FALSE(Bot::CanReach(reaching[2]));
    EXPECT_TRUE(Bot::CanReach(reaching[0]));

    TapWorld(covered[1]->node->Position());
    TapWorld(reaching[2]->node->Position());
    EXPECT_EQ(Stage::Count("bubble_pink"), 6);
    EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), movesAtStart);
    EXPECT_TRUE(IsVisible("RefusedTouch"));

    // The same group that refused a tap on its covered end pops whole from its free end, covered
    // bubbles included, for one move.
    TapWorld(reaching[0]->node->Position());
    EXPECT_EQ(Stage::Count("bubble_pink"), 3);
    EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), movesAtStart - 1);
}

// Each stage gets a level of its own, as a celebration that was cut short has no later stage left
// to catch.
TEST_F(Journey, ATapAtAnyStageOfTheCelebrationLeadsToTheSuccessPanel) {
    for (const GameStatus stage :
         {GameStatus::WinAnimationPlaying, GameStatus::GameComboAnimationPlaying, GameStatus::PopAllUnits}) {
        SCOPED_TRACE(ToString(stage));
        StartAtLevel(4);
        PlayTurn();
        WinLevel(false);
        WaitUntilTrue("the stage", [&] { return GameManager::Instance()->IsGameStatusMatch(stage); });
        WaitSeconds(0.4f);
        TapAt({500, 1000});
        EXPECT_TRUE(UnitsController::Instance()->allActiveUnits.empty());
        WaitSeconds(2);
        // Compared for equality with the flags that Success brings along, so a flag left over from
        // the interrupted stage would fail here.
        EXPECT_EQ(GameManager::Instance()->gameStatus, WithImpliedFlags(GameStatus::Success));
        EXPECT_TRUE(IsVisible("SuccessPanel"));
    }
}

TEST_F(Journey, BubblesSettleInsideTheFieldAndPoppedOnesAreReplaced) {
    StartAtLevel(4);
    WaitUntilPlaying();
    WaitSeconds(4);
    // A reference to the live list, which changes as pieces pop. The number to compare with later
    // is therefore copied before the tap.
    const auto& pieces = UnitsController::Instance()->allActiveUnits;
    const size_t filled = pieces.size();
    for (const Ref<Unit>& piece : pieces) {
        EXPECT_TRUE(piece->IsVisible());
        EXPECT_LT(Length(piece->GetRigidbody()->Velocity()), 0.1f);
    }

    // A single bubble would be refused, and a group of five would leave a booster in place of a
    // bubble and upset the count at the end. Pieces that are no bubbles get size 0 and are passed
    // over.
    const auto isPairOrTrio = [](const Ref<Unit>& piece) {
        const size_t size = piece.Is<Bubble>() ? piece.As<Bubble>()->FindGroup().bubbles.size() : 0;
        return size == 2 || size == 3;
    };
    const auto tapped = std::ranges::find_if(pieces, isPairOrTrio);
    ASSERT_NE(tapped, pieces.end());
    const int movesBefore = InputManager::Instance()->GetMovesLeft();
    TapWorld((*tapped)->node->Position());
    WaitSeconds(2);
    EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), movesBefore - 1);
    // The earlier number counted pieces of all kinds and this one counts bubbles, so the two agree
    // only if the field held nothing but bubbles and the popped ones were made up for.
    EXPECT_EQ(UnitsController::Instance()->GetActiveUnitList(UnitType::Bubble).size(), filled);
}

// The turn played at the end shows that the second level not only loads but also accepts moves.
TEST_F(Journey, TheBotWinsTheFirstLevelAndTheBoardClearsOnTheWayToTheSecond) {
    StartAtLevel(1);
    ASSERT_TRUE(PlayLevel());
    EXPECT_EQ(UserDataController::Instance()->lastSubmittedLevel, 1);
    WaitUntilTrue("the board to clear", [] { return UnitsController::Instance()->allActiveUnitsPopped; });
    WaitForScene("Level-2");
    PlayTurn();
}

} // namespace
