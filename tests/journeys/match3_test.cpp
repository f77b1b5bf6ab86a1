/*
 * Plays the match-3 mini-game from the menu to its win, loss or exit and checks what a player
 * would see and hear. Each test enters through EnterMatch3, which opens the game at a chosen
 * level, and then acts by simulated touches or by setting the board up by hand. Time moves only
 * through calls such as Step, WaitSeconds and WaitUntilTrue, so a check sees the game as the last
 * wait left it. The boards, pool, groups and sound are shared singletons, so tests that lay their
 * own pieces first return the old ones to the pool and then have the groups searched again.
 */
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/assets/palette.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/common/sound_and_music.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/goal_bar.h"
#include "game/minigames/match3/themes/theme_animator.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/minigames/mini_game_system.h"
#include "game/minigames/mini_games_tab.h"
#include "support/journey.h"

#include <map>
#include <set>

using namespace MiniGames;
using Match3::GameManager;

namespace {

// The fixture keeps no state of its own: its helpers ask the running singletons afresh on each
// call. That matters because the game manager is replaced when a game starts again, and a kept Ref
// would go on pointing at the old one.
class Match3Journey : public Journey {
protected:
    static MiniGameSystem& System() { return *MiniGameSystem::Instance(); }
    static Ref<GameManager> Game() { return GameManager::Instance(); }

    /// A player whose current card is the match-3 game opens it from the tab, at `level` of its levels.
    void EnterMatch3(int level = 0, int mainLevel = 31, bool soundOn = true) {
        // Thirty levels played: the two pull-the-pin cards lie behind, and the match-3 card is open.
        StartAtLevel(mainLevel);
        DismissPopUps();
        if (!soundOn) {
            // As the settings' sound switch leaves it.
            QZPlayerPrefs::SetBool(PlayerprefKeys::sound, false);
            ::SoundAndMusic::Instance()->CheckSoundSettings();
        }
        // ASSERT_ macros return from the enclosing function, so they need a helper that returns
        // void. A failure here ends EnterMatch3 and not the calling test.
        ASSERT_EQ(System().CurrentGameType(), Type::Match3);
        MiniGamesData& data = System().Data();
        // The game opens at the first level not yet recorded as played. For level 3 the record is
        // cleared and then given 0, 1 and 2; the check at the end of this method confirms that
        // level 3 opened.
        data.playedGames.clear();
        for (int earlier = 0; earlier < level; ++earlier) {
            data.AddToPlayedLevels(Type::Match3, earlier);
        }
        Tap("MiniGamesTab");
        WaitSeconds(1);
        TapNode(Scene::FindFirst<MiniGameItemUI>()->node->Find("Play"));
        WaitForScene("Match3");
        // Paused counts as ready because the first game opens under a lesson that holds the board.
        // Game() is tested first, since the manager may not exist yet just after the scene has
        // loaded.
        WaitUntilTrue("the board to be playing", [] {
            return Game() &&
                   (Game()->State() == Common::GameState::Playing || Game()->State() == Common::GameState::Paused);
        });
        ASSERT_EQ(Game()->LevelIndex(), level);
    }

    /// Touches anywhere to close the first game's message, when it shows.
    void CloseLesson() {
        // The lesson pauses the game a moment after the board starts, so the state is read only
        // after this wait. On a board without a lesson the state is not Paused and nothing is
        // touched, which lets tests call this on later levels too.
        WaitSeconds(1.2f);
        if (Game()->State() == Common::GameState::Paused) {
            TapAt({540, 300});
            WaitUntilTrue("the lesson to close", [] { return Game()->State() == Common::GameState::Playing; });
        }
    }

    /// The piece the bot taps: the strongest booster, else a group that serves a goal, else the largest group.
    static Ref<Match3::Unit> BestMove() {
        // The result is null when the board has neither a booster nor a group, so callers check it
        // before they tap.
        const auto units = Match3::UnitsController::Instance()->UnitsOnBoard();
        Ref<Match3::Booster> booster;
        for (const auto& unit : units) {
            // The order of the BoosterType values is read as strength. The strict comparison keeps
            // the first of several equal boosters.
            if (const auto found = unit.As<Match3::Booster>(); found && (!booster || found->Kind() > booster->Kind())) {
                booster = found;
            }
        }
        if (booster) {
            return booster;
        }
        const auto& goals = Game()->LevelData().Goals();
        Ref<Match3::Unit> best;
        size_t bestScore = 0;
        for (const auto& group : Game()->Groups()->ActiveGroups()) {
            // Two points a piece, ten for an open goal and one for each row down. Three goal
            // blocks whose first stands in row 5 score 6 + 10 + 5 = 21 and beat five other blocks
            // in row 8, which score 10 + 8 = 18.
            size_t score = group->units.size() * 2;
            for (const auto& goal : goals) {
                if (!goal->IsCompleted() &&
                    goal->GetGoalIdentity().Hash() == group->units.front()->GetUnitIdentity().Hash()) {
                    score += 10;
                }
            }
            // Groups low on the board reach the obstacles at the bottom.
            if (const auto cell = group->units.front()->GetCell()) {
                // Rows count from the top, so a larger row is a lower one. Only the first piece of
                // the group is asked, not its lowest.
                score += static_cast<size_t>(cell->Row());
            }
            // Since a group with any piece scores at least 2, the first one always replaces the
            // starting 0. On a tie the earlier group stays.
            if (score > bestScore) {
                bestScore = score;
                // The booster a big group leaves stands where it was tapped: as low as it goes, by the obstacles.
                best = *std::ranges::max_element(group->units, {}, [](const Ref<Match3::Unit>& unit) {
                    return unit->GetCell() ? unit->GetCell()->Row() : 0;
                });
            }
        }
        return best;
    }

    /// Recolours the first board's blocks in three colours so that no two equal blocks touch: the board has no move.
    static std::vector<Ref<Match3::Unit>> LayBlocksWithoutAMove() {
        // Yellow is left out on purpose of these three, so a test can lay a yellow pair that joins
        // no neighbour.
        const Match3::UnitColor colours[] = {Match3::UnitColor::Red, Match3::UnitColor::Blue, Match3::UnitColor::Green};
        std::vector<Ref<Match3::Unit>> blocks;
        for (const auto& unit : Match3::UnitsController::Instance()->UnitsOnBoard()) {
            // EXPECT is used because this function returns a value, and ASSERT_ compiles only
            // where the return type is void.
            EXPECT_FALSE(unit.As<Match3::Booster>()) << "the first board starts without boosters";
            if (unit->GetUnitIdentity().type == Match3::UnitType::Block) {
                const auto cell = unit->GetCell();
                // One row down adds 1 and one column across adds 2. Neither is a multiple of 3, so
                // neighbours always differ: (0,0) gives 0, red; (1,0) gives 1, blue; (0,1) gives
                // 2, green.
                const auto colour = colours[(cell->Row() + 2 * cell->Column()) % 3];
                // The piece is given a new identity where it stands, so its cell and place do not
                // change. The groups are not searched again here: callers follow with
                // Groups()->Reset() and a change of state.
                unit->Initialize(*Match3::GameUnitCatalog::Instance()->GetGameUnit({Match3::UnitType::Block, colour}));
                blocks.push_back(unit);
            }
        }
        return blocks;
    }

    /// Taps the best move whenever the board is ready, until the level ends.
    void PlayToTheEnd(int maxTaps = 400) {
        // The limit counts rounds, not touches, because a round spent waiting for a turn uses one
        // up too. With 0.15 s a round, 400 rounds give about 60 s of game time. Reaching the limit
        // is no failure in itself, so the caller must check the final state.
        for (int taps = 0; taps < maxTaps; ++taps) {
            const Common::GameState state = Game() ? Game()->State() : Common::GameState::None;
            // Contains is used in place of equality because an ended game can carry the GameEnded
            // flag beside Win or Lose.
            if (Common::Contains(state, Common::GameState::Win) || Common::Contains(state, Common::GameState::Lose)) {
                return;
            }
            // Exact equality keeps the bot from touching the board in the middle of a turn or
            // under a pause.
            if (state == Common::GameState::Playing) {
                if (const Ref<Match3::Unit> unit = BestMove()) {
                    TapWorld(unit->node->Position());
                }
            }
            WaitSeconds(0.15f);
        }
    }
};

TEST_F(Match3Journey, AGroupOfFourFliesTogetherIntoARocket) {
    EnterMatch3();
    CloseLesson();
    // Tap a group of four or more: it flies together into a rocket in the tapped cell.
    Ref<Match3::Unit> big;
    // The search does not stop at the first match, so the last group of four or more is the one
    // tapped.
    for (const auto& group : Game()->Groups()->ActiveGroups()) {
        if (group->units.size() >= 4) {
            big = group->units.front();
        }
    }
    ASSERT_TRUE(big) << "the first board holds a group of four";
    const Vec2 cell = big->GetCell()->node->Position();
    TapWorld(cell);
    // The state is Playing before the tap as well as after the turn. The pause lets the turn
    // begin, so that the next wait does not end on the state from before it.
    WaitSeconds(0.3f);
    WaitUntilTrue("the turn to end", [] { return Game()->State() == Common::GameState::Playing; });
    const auto rockets = [] {
        int count = 0;
        for (const auto& unit : Match3::UnitsController::Instance()->UnitsOnBoard()) {
            count += unit.As<Match3::HorizontalRocket>() ? 1 : 0;
        }
        return count;
    };
    EXPECT_GE(rockets(), 1) << "four blocks leave a rocket";
    EXPECT_LT(Game()->Timer(), 60) << "the clock runs";
}

TEST_F(Match3Journey, ASmallGroupPopsWithItsSoundAtAnEvenPitchAndLeavesNoBooster) {
    EnterMatch3();
    CloseLesson();
    // This holds a copy of the last group of two or three, which stays usable when the game drops
    // its own groups after the tap.
    std::vector<Ref<Match3::Unit>> small;
    for (const auto& group : Game()->Groups()->ActiveGroups()) {
        if (group->units.size() < 4) {
            small = group->units;
        }
    }
    ASSERT_FALSE(small.empty()) << "the first board holds a group of two or three";
    // The cell is kept rather than the block, because the block leaves it when it pops. The last
    // check asks what stands in this cell after the turn.
    const Ref<Match3::Cell> tapped = small.front()->GetCell();
    // The history is emptied just before the tap, so sounds from opening the board and closing the
    // lesson are not taken for the pop.
    AudioListener::ClearHistory();
    TapWorld(tapped->node->Position());
    WaitUntilTrue("the turn to end", [] { return Game()->State() == Common::GameState::Playing; });
    std::vector<float> pitches;
    for (const PlayedSound& sound : AudioListener::History()) {
        if (sound.name == "BubblePop") {
            pitches.push_back(sound.pitch);
        }
    }
    // Each() is satisfied by an empty list, so without this check a silent pop would pass the
    // pitch test.
    ASSERT_FALSE(pitches.empty()) << "the group pops with its sound";
    EXPECT_THAT(pitches, testing::Each(1.0f)) << "at the sound's own pitch";
    EXPECT_FALSE(tapped->GetUnit().As<Match3::Booster>()) << "a small group leaves no booster";
}

TEST_F(Match3Journey, APoppedBlockFliesIntoTheGoalBar) {
    EnterMatch3();
    CloseLesson();
    const auto& goals = Game()->LevelData().Goals();
    std::vector<Ref<Match3::Unit>> wanted;
    for (const auto& group : Game()->Groups()->ActiveGroups()) {
        for (const auto& goal : goals) {
            // A goal and a piece are the same kind when the hashes of their identities are equal.
            if (goal->GetGoalIdentity().Hash() == group->units.front()->GetUnitIdentity().Hash()) {
                wanted = group->units;
            }
        }
    }
    ASSERT_FALSE(wanted.empty()) << "the first board holds a group that a goal waits for";
    // The end of the fill is read once, before the tap, so the flight is measured against the
    // place where the bar ended at that time.
    const Vec2 bar = Scene::Find("Goals/Goal/Bar/FillArea/Fill/End")->Position();
    const Ref<Match3::Unit> flying = wanted.front();
    TapWorld(flying->node->Position());
    float nearest = Distance(flying->node->Position(), bar);
    // The loop ends after 120 frames, when the piece is gone, or when it holds a cell again. In
    // the last case the pool has dealt it back to the board, and its distance would no longer say
    // anything about the flight.
    for (int frame = 0; frame < 120 && flying->IsAlive() && !flying->HoldsCell(); ++frame) {
        // The smallest distance is kept over the flight because the piece is at the bar only for a
        // moment before it goes back to the pool.
        nearest = std::min(nearest, Distance(flying->node->Position(), bar));
        Step();
    }
    EXPECT_LT(nearest, 0.5f) << "the block lands on the bar, not in a corner of the screen";
}

TEST_F(Match3Journey, TheBarCountsAPieceWhenItLandsAndAPieceNoGoalWantsGoesStraightBack) {
    EnterMatch3();
    CloseLesson();
    // Returns a copy of the last group that does, or does not, serve an open goal. A goal already
    // completed counts as not wanting its colour. The list is empty when there is no such group,
    // so both callers check it before tapping.
    const auto groupOf = [](bool servingAGoal) {
        std::vector<Ref<Match3::Unit>> found;
        for (const auto& group : Game()->Groups()->ActiveGroups()) {
            const auto hash = group->units.front()->GetUnitIdentity().Hash();
            const bool serves = std::ranges::any_of(Game()->LevelData().Goals(), [hash](const auto& goal) {
                return !goal->IsCompleted() && goal->GetGoalIdentity().Hash() == hash;
            });
            if (serves == servingAGoal) {
                found = group->units;
            }
        }
        return found;
    };
    // std::stoi stops at the first character that is no digit, so a label such as "5/32" gives 5.
    const auto removed = [this] { return std::stoi(TextOf("Goals/Goal/Bar/Count")); };
    const std::vector<Ref<Match3::Unit>> wanted = groupOf(true);
    ASSERT_FALSE(wanted.empty()) << "the first board holds a group that a goal waits for";
    const int before = removed();
    TapWorld(wanted.front()->node->Position());
    WaitSeconds(0.15f);
    EXPECT_EQ(removed(), before) << "no flight is shorter than a quarter second";
    WaitSeconds(1.5f);
    // The number of pieces comes from the copied group, so it still holds after they have popped.
    // By now 1.65 s have passed since the tap, and the flights are over.
    EXPECT_EQ(removed(), before + static_cast<int>(wanted.size()));

    WaitUntilTrue("the turn to end", [] { return Game()->State() == Common::GameState::Playing; });
    // The groups are asked for again because the first turn has popped, dropped and refilled
    // pieces.
    const std::vector<Ref<Match3::Unit>> unwanted = groupOf(false);
    ASSERT_FALSE(unwanted.empty()) << "the board holds a group of a colour no goal wants";
    const int counted = removed();
    TapWorld(unwanted.front()->node->Position());
    // Two frames are far shorter than a flight, so a piece that is already inactive after them
    // cannot have flown.
    Step();
    Step();
    EXPECT_FALSE(unwanted.front()->node->IsActiveInHierarchy()) << "back in the pool, with no flight";
    WaitSeconds(1.5f);
    EXPECT_EQ(removed(), counted);
}

TEST_F(Match3Journey, ThePoolHandsBackItsPiecesInTheOrderTheyCameBackAndQueuesEachOnce) {
    EnterMatch3();
    CloseLesson();
    Match3::ObjectPoolController& pool = *Match3::ObjectPoolController::Instance();
    // A kind that the board does not use keeps play from taking or returning pieces in between the
    // calls made here.
    ASSERT_EQ(pool.ActiveCount(Match3::ObjectType::Lego), 0) << "the first board has no lego";
    std::vector<Ref<Node>> taken;
    for (int i = 0; i < 3; ++i) {
        taken.push_back(pool.GetObject(Match3::ObjectType::Lego));
    }
    EXPECT_EQ(std::set(taken.begin(), taken.end()).size(), 3u);
    // The order 1, 0, 2 is neither the order of taking nor its reverse, so a pool that worked as a
    // stack, giving 2, 0, 1, would fail the checks below.
    for (const int i : {1, 0, 2}) {
        pool.ResetObject(taken[i], true, true, true);
    }
    // This piece already waits in the queue. Were it queued again, the queue would read 1, 0, 2,
    // 0.
    pool.ResetObject(taken[0], true, true, true);
    std::vector<Ref<Node>> again;
    // Four are drawn although three came back: the fourth is the one that would show a doubled
    // entry.
    for (int i = 0; i < 4; ++i) {
        again.push_back(pool.GetObject(Match3::ObjectType::Lego));
    }
    EXPECT_EQ(again[0], taken[1]);
    EXPECT_EQ(again[1], taken[0]);
    EXPECT_EQ(again[2], taken[2]);
    EXPECT_NE(again[3], taken[0]) << "a second return is not queued twice";
}

TEST_F(Match3Journey, TheIdleHintPointsAtTheStrongestBoosterElseAtTheLargestGroupAndFadesAway) {
    EnterMatch3();
    CloseLesson();
    WaitUntilTrue("the board to be ready", [] { return Game()->State() == Common::GameState::Playing; });
    const Ref<Match3::TutorialManager>& hints = Game()->Tutorial();
    // The hint covers each piece of its group with one mask, so the number of masks tells the size
    // of the group it chose.
    size_t largest = 0;
    for (const auto& group : Game()->Groups()->ActiveGroups()) {
        largest = std::max(largest, group->units.size());
    }
    ASSERT_GT(largest, 0u);
    hints->ShowHighlightUnits();
    EXPECT_EQ(hints->ActiveMasks().size(), largest) << "no booster: the largest group";
    WaitSeconds(2.2f);
    EXPECT_TRUE(hints->ActiveMasks().empty()) << "the hint ends with its light's pulse";

    const Ref<Match3::BoardController>& board = Match3::BoardController::Instance();
    // Swaps the piece in the bottom row of a column for a booster. The old piece must leave the
    // cell and go back to the pool before the new one takes its place.
    const auto place = [&board](int column, Match3::BoosterType kind) {
        const Ref<Match3::Cell> cell = board->GetCell(board->RowCount() - 1, column);
        Match3::ObjectPoolController::Instance()->ResetUnit(cell->RemoveUnit());
        Match3::UnitsController::Instance()->CreateBooster(cell, kind);
        return cell;
    };
    place(0, Match3::BoosterType::HorizontalRocket);
    // The bomb is placed second of three, so a hint that took the first or the last booster would
    // miss it. Columns 0, 3 and 6 keep the boosters from touching one another.
    const Ref<Match3::Cell> bomb = place(3, Match3::BoosterType::Bomb);
    place(6, Match3::BoosterType::CrossRocket);
    hints->ShowHighlightUnits();
    ASSERT_EQ(hints->ActiveMasks().size(), 1u);
    EXPECT_EQ(hints->ActiveMasks().front()->node->Position(), bomb->GetUnit()->node->Position()) << "the bomb";
}

TEST_F(Match3Journey, TwoRocketsSideBySideMergeAndTheCrossClearsItsRowAndColumn) {
    EnterMatch3(3);
    CloseLesson();
    // Lists the boosters of one kind now on the board. It is called before the tap, while the
    // merged cross still stands.
    const auto boosters = [](auto kind) {
        std::vector<Ref<Match3::Booster>> found;
        for (const auto& unit : Match3::UnitsController::Instance()->UnitsOnBoard()) {
            if (const auto booster = unit.As<Match3::Booster>(); booster && booster->Kind() == kind) {
                found.push_back(booster);
            }
        }
        return found;
    };
    EXPECT_TRUE(boosters(Match3::BoosterType::HorizontalRocket).empty()) << "the placed pair merged at the start";
    const auto cross = boosters(Match3::BoosterType::CrossRocket);
    ASSERT_EQ(cross.size(), 1u);
    // The goal's score is what is still to be cleared and goes down as bricks break. It is copied
    // here so the value after the turn can be compared with it.
    const auto legos = Game()->LevelData().Goals().front()->score;
    TapWorld(cross.front()->node->Position());
    WaitSeconds(0.2f);
    WaitUntilTrue("the turn to end", [] { return Game()->State() == Common::GameState::Playing; });
    EXPECT_LT(Game()->LevelData().Goals().front()->score, legos) << "the column reaches the bricks below";
}

TEST_F(Match3Journey, TheBoardIsWonByTapsAndTheTabCollectsTheWin) {
    EnterMatch3();
    // The level's camera looks down on the board from above the origin, and the menu puts it away again.
    const Ref<CameraController> levelCamera = Scene::FindFirst<CameraController>();
    ASSERT_TRUE(levelCamera);
    EXPECT_EQ(Camera::Main(), levelCamera->GetMainCamera());
    EXPECT_EQ(levelCamera->node->Position(), Vec2(0, 3.5f));
    CloseLesson();
    PlayToTheEnd();
    ASSERT_TRUE(Common::Contains(Game()->State(), Common::GameState::Win)) << "the bot wins the first board";
    WaitSeconds(3);
    // Gold and fireworks are both read after the win but before the tap, so the later checks
    // measure only what the rescue and the collection add.
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    const int fireworks = AudioListener::TimesPlayed("Firework");
    TapAt({540, 900});
    WaitUntilTrue("the tap to play the rescue", [&] { return AudioListener::TimesPlayed("Firework") > fireworks; });
    WaitForScene("Menu");
    WaitUntilTrue("the menu to open on the tab",
                  [] { return Scene::FindFirst<MenuUIController>()->activeTabType == MenuTabType::MiniGames; });
    // The Ref was taken in the match-3 scene and is still valid in the menu: the camera's node is
    // switched off there, not destroyed.
    EXPECT_FALSE(levelCamera->node->IsActiveSelf());
    WaitUntilTrue("the collection", [] { return !System().IsReadyToCollectReward(); });
    // The exact sum matters: a reward paid twice would show as 240.
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 120) << "the game's reward, once";
    EXPECT_EQ(System().Stage().lastShownScore, 3) << "the bar fills by the game's tokens";
}

TEST_F(Match3Journey, OneBarCountsAllTheGoalsAndPiecesThatStayPutSendATail) {
    // Sixteen crates and sixteen blocks: the crates break where they stand.
    EnterMatch3(1);
    CloseLesson();
    const Ref<MiniGameGoalUI> bar = Scene::FindFirst<MiniGameGoalUI>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(TextOf("Goals/Goal/Bar/Count"), "0/32");
    EXPECT_FALSE(IsVisible("Goals/Goal2")) << "one bar holds every goal";
    WaitSeconds(0.6f);
    // With nothing counted the share is 0, yet the fill is held at a floor of one hundredth.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.01f) << "the bar never looks empty";
    bool sawTail = false;
    // This repeats the bot's loop instead of calling PlayToTheEnd because the frames between
    // touches must be watched. A lost board runs on until the 400 rounds are used up, and the
    // assertion after the loop reports it.
    for (int taps = 0; taps < 400 && !Common::Contains(Game()->State(), Common::GameState::Win); ++taps) {
        if (Game()->State() == Common::GameState::Playing) {
            if (const Ref<Match3::Unit> unit = BestMove()) {
                TapWorld(unit->node->Position());
            }
        }
        // A tail lives only briefly, so the pool is asked after each frame, not once a round. The
        // flag stays set once a tail has been seen.
        for (int frame = 0; frame < 9; ++frame) {
            WaitSeconds(Driver::FRAME_SECONDS);
            sawTail = sawTail ||
                      Match3::ObjectPoolController::Instance()->ActiveCount(Match3::ObjectType::UnitTailParticle) > 0;
        }
    }
    ASSERT_TRUE(Common::Contains(Game()->State(), Common::GameState::Win));
    EXPECT_TRUE(sawTail) << "a broken crate sends a tail into the bar";
    EXPECT_EQ(TextOf("Goals/Goal/Bar/Count"), "32/32");
    WaitSeconds(0.6f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
}

TEST_F(Match3Journey, TimeRunningOutStampsTheLevelAndTheAlertSoundsOnlyInTheLastSeconds) {
    EnterMatch3();
    CloseLesson();
    // The namespace is spelled out because a SoundAndMusic also exists outside MiniGames, and the
    // using-directive above would make the bare name ambiguous.
    const Ref<AudioMixer> mixer = MiniGames::SoundAndMusic::Instance()->Mixer();
    // Channel levels are in decibels, so 0 is full level and SILENT_DB is mute.
    const auto level = [&mixer](const char* channel) { return mixer->GetFloat(channel); };
    EXPECT_EQ(level("BackgroundMusic"), 0) << "the music plays at full level";
    // At just under 10.5 s the alert must still be mute. The wait of 0.8 s then takes the clock to
    // about 9.7 s, past the ten-second mark where it is raised.
    WaitUntilTrue("ten seconds left", [] { return Game()->Timer() < 10.5f; });
    EXPECT_EQ(level("Alert"), AudioMixer::SILENT_DB);
    WaitSeconds(0.8f);
    EXPECT_EQ(level("Alert"), 0) << "raised at ten seconds";
    // About 9.7 s were left, so 11 s more run the clock out.
    WaitSeconds(11);
    // Masking GameEnded leaves the bare result, so the check holds whether or not that flag has
    // been added yet.
    EXPECT_EQ(Game()->State() & ~Common::GameState::GameEnded, Common::GameState::Lose);
    WaitSeconds(0.6f);
    EXPECT_EQ(level("BackgroundMusic"), AudioMixer::SILENT_DB) << "the loss fades the music out";
    EXPECT_EQ(level("Alert"), AudioMixer::SILENT_DB);
    WaitFor("MiniGamePanel/Skip");
    EXPECT_GE(AudioListener::TimesPlayed("MiniGameStamp"), 1);
}

TEST_F(Match3Journey, EveryShippedLevelIsWonByTheBot) {
    // The count comes from the catalog, so a level added there is played here without a change to
    // this test.
    const int count = static_cast<int>(Assets::Load<Match3::LevelCatalog>("Match3LevelCatalog")->levels.size());
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        EnterMatch3(level);
        CloseLesson();
        // A loss is reported by an EXPECT, so the remaining levels are still played. The message
        // turns the completed share into what is left: a ratio of 0.75 reads as 25%.
        PlayToTheEnd();
        EXPECT_TRUE(Common::Contains(Game()->State(), Common::GameState::Win))
            << "level " << level << ", goals left " << 100 * (1 - Game()->CompleteRatio()) << "%";
    }
}

TEST_F(Match3Journey, AGameThatNamesTheOpeningBoardsPlaysThemBeforeItsOwn) {
    EnterMatch3();
    CloseLesson();
    EXPECT_EQ(Game()->LevelData().ID, "FirstTaste");
    EXPECT_EQ(Game()->LevelCount(), 8) << "the shipped game plays only the mini-game's boards";

    // The cast gives another pointer to the same object, not a copy, so the change of paths below
    // alters the game's own settings until the last line puts them back. An assertion between the
    // two that returns early would leave the changed list behind.
    const auto info = std::dynamic_pointer_cast<Match3Info>(System().CurrentGameInfo());
    ASSERT_NE(info, nullptr);
    const std::vector<Match3::LevelDataPath> shipped = info->levelDataPaths;
    info->levelDataPaths = {Match3::LevelDataPath::Default, Match3::LevelDataPath::MiniGame};
    // The old manager may still be the instance, and still be playing, just after Play().
    // Comparing with it makes the wait end only on the new game.
    const Ref<GameManager> before = Game();
    System().Play();
    WaitUntilTrue("the board to start again", [&before] {
        return Game() && Game() != before &&
               (Game()->State() == Common::GameState::Playing || Game()->State() == Common::GameState::Paused);
    });
    // The boards are chained in the order of the paths: 3 opening boards and then the mini-game's
    // own 8, which makes 11.
    EXPECT_EQ(Game()->LevelCount(), 3 + 8);
    EXPECT_EQ(Game()->LevelData().ID, "Crates");
    CloseLesson();
    PlayToTheEnd();
    EXPECT_TRUE(Common::Contains(Game()->State(), Common::GameState::Win))
        << "an opening board plays against the clock";
    info->levelDataPaths = shipped;
}

TEST_F(Match3Journey, AWinCutShortByAKillIsStillCollectedAfterTheRestart) {
    EnterMatch3();
    CloseLesson();
    PlayToTheEnd();
    ASSERT_TRUE(Common::Contains(Game()->State(), Common::GameState::Win));
    // The restart may keep only what was stored, so the kill comes after the win is reported as
    // ready to collect.
    WaitUntilTrue("the win to be kept", [] { return System().IsReadyToCollectReward(); });
    KillAndRestart();
    DismissPopUps();
    // Gold is read after the restart and before the tab opens, because opening the tab is what
    // pays the reward.
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    Tap("MiniGamesTab");
    WaitUntilTrue("the collection", [] { return !System().IsReadyToCollectReward(); });
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 120);
}

TEST_F(Match3Journey, LeavingAsksFirstAndTheClockWaitsMeanwhile) {
    EnterMatch3();
    CloseLesson();
    Tap("Match3Canvas/SafeArea/Top/Leave");
    WaitFor("MiniGameLeavePanel/Continue");
    const float held = Game()->Timer();
    WaitSeconds(3);
    // Exact equality of floats is right here: a clock that is held is not changed at all.
    EXPECT_EQ(Game()->Timer(), held) << "the clock stops while the player decides";
    Tap("MiniGameLeavePanel/Continue");
    WaitUntilTrue("play again", [] { return Game()->State() == Common::GameState::Playing; });
    WaitSeconds(1);
    EXPECT_LT(Game()->Timer(), held);
}

TEST_F(Match3Journey, TheClockShowsWholeSecondsRunsThroughATurnAndItsLossStands) {
    EnterMatch3();
    // The lesson is left open here, unlike in most tests, so that the clock can be watched under
    // it before CloseLesson puts it away.
    WaitSeconds(1.2f);
    ASSERT_EQ(Game()->State(), Common::GameState::Paused);
    const float held = Game()->Timer();
    WaitSeconds(1);
    EXPECT_EQ(Game()->Timer(), held) << "the lesson holds the clock";
    CloseLesson();
    // The label is compared on every frame, so a change of second that shows a frame early or late
    // is caught. It rounds up: 58.2 s left reads as 59, and 0 is shown only when the time is out.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        ASSERT_EQ(TextOf("Match3Canvas/SafeArea/Top/Timer/Time"),
                  Extensions::GetTimeBasedStr(static_cast<int>(std::ceil(Game()->Timer())), true, true))
            << frame;
    }
    // The state is set by hand and no real turn runs, so nothing brings the board back to Playing.
    // The clock goes on from here to the loss in this state.
    Game()->ChangeGameState(Common::GameState::AnimationOnPlay, true);
    const float before = Game()->Timer();
    WaitSeconds(1);
    EXPECT_LT(Game()->Timer(), before - 0.5f) << "the clock runs through a turn";
    WaitUntilTrue("the loss", [] { return Common::Contains(Game()->State(), Common::GameState::Lose); }, 80);
    // The goals are checked once more after the loss; a result that has been reached must not be
    // replaced by another.
    Game()->CheckGameStatus(true);
    EXPECT_TRUE(Common::Contains(Game()->State(), Common::GameState::Lose)) << "a goal done late changes nothing";
    EXPECT_FALSE(IsVisible("Match3Canvas/SafeArea/Top/Leave"));
}

TEST_F(Match3Journey, ATapDuringATurnDoesNothingAndAHeldTouchPutsTheHintAway) {
    EnterMatch3();
    CloseLesson();
    WaitSeconds(1);
    // The piece is chosen while the board is still Playing, so it is one that a touch would pop if
    // the turn did not block it.
    const Ref<Match3::Unit> unit = BestMove();
    ASSERT_TRUE(unit);
    Game()->ChangeGameState(Common::GameState::AnimationOnPlay, true);
    TapWorld(unit->node->Position());
    WaitSeconds(0.5f);
    EXPECT_TRUE(unit->node->IsActiveInHierarchy()) << "no pop during a turn";
    EXPECT_EQ(Game()->State(), Common::GameState::AnimationOnPlay);
    // The hint belongs to a board that waits for a move, so the state goes back to Playing before
    // the wait for it.
    Game()->ChangeGameState(Common::GameState::Playing, true);
    WaitUntilTrue("the hint", [] { return !Game()->Tutorial()->ActiveMasks().empty(); }, 10);
    // A held touch on a unit, then released, hides the hint.
    const Ref<Match3::Unit> held = BestMove();
    TapWorld(held->node->Position(), 0.4f);
    WaitSeconds(0.1f);
    EXPECT_TRUE(Game()->Tutorial()->ActiveMasks().empty());
}

TEST_F(Match3Journey, TheLessonHoldsTheBoardAndTheLeaveButtonAndTheBarWarnsAtTwoThirdsAndOneThird) {
    EnterMatch3();
    WaitSeconds(1.2f);
    ASSERT_EQ(Game()->State(), Common::GameState::Paused);
    EXPECT_FALSE(IsVisible("Match3Canvas/SafeArea/Top/Leave")) << "hidden under the lesson";
    // The touch that closes the lesson lands on a group, and pops nothing.
    const Ref<Match3::Unit> group = BestMove();
    ASSERT_TRUE(group);
    TapWorld(group->node->Position());
    WaitUntilTrue("the lesson to close", [] { return Game()->State() == Common::GameState::Playing; });
    WaitSeconds(0.3f);
    // A popped block leaves its cell, so a block that still holds one was not part of a move.
    EXPECT_TRUE(group->HoldsCell()) << "the closing touch is not a move";
    EXPECT_TRUE(IsVisible("Match3Canvas/SafeArea/Top/Leave"));
    const Ref<Image> bar = Scene::Find("Match3Canvas/SafeArea/Top/Timer/Bar/Fill")->Get<Image>();
    // Waits for the clock to fall below a value and then reads the bar. The calls must go from
    // high to low: for a value already passed, the wait ends at once and gives the present colour.
    const auto colourAt = [&](float secondsLeft) {
        WaitUntilTrue("the clock", [&] { return Game()->Timer() < secondsLeft; }, 70);
        return bar->GetColor();
    };
    // The clock shows seconds rounded up, so 39.2 still reads 40 and is green, while 38.2 reads 39
    // and is yellow. In the same way 19.2 reads 20 and is yellow, and 18.2 reads 19 and is red.
    EXPECT_EQ(colourAt(39.2f), Palette::Get("green")) << "until 39 is shown";
    EXPECT_EQ(colourAt(38.2f), Palette::Get("yellow"));
    EXPECT_FALSE(IsVisible("Match3Canvas/Alert"));
    EXPECT_EQ(colourAt(19.2f), Palette::Get("yellow"));
    EXPECT_EQ(colourAt(18.2f), Palette::Get("red"));
    EXPECT_TRUE(IsVisible("Match3Canvas/Alert")) << "the alert pulses from 19";
}

TEST_F(Match3Journey, TheFirstGuideOfEachGameBearsTheNameAndPictureOfTheGameItOpens) {
    // The main level decides which of the three games the tab offers, so each row starts the
    // player anew at a different one.
    const struct {
        int mainLevel;
        const char* title;
        const char* picture;
        const char* goal;
    } cases[] = {{31, "Block Rescue", "minigames/m3_icon", "minigames/m3_friend"},
                 {61, "Saw in the Mine", "minigames/m3_saw_blade", "minigames/m3_miner"},
                 {71, "Fire at Home", "minigames/m3_flame", "minigames/m3_firefighter"}};
    for (const auto& [mainLevel, title, picture, goal] : cases) {
        SCOPED_TRACE(title);
        EnterMatch3(0, mainLevel);
        // The lesson is not closed in this test, because the guide it checks is the lesson's own
        // panel.
        WaitFor("Match3Canvas/TutorialPanel/Well/Message");
        EXPECT_EQ(TextOf("Match3Canvas/SafeArea/Top/Title"), title);
        EXPECT_EQ(TextOf("Match3Canvas/TutorialPanel/Tab/Title"), title);
        EXPECT_EQ(FindVisible("Match3Canvas/TutorialPanel/Well/Icon")->Get<Image>()->GetSprite().Name(), picture);
        EXPECT_EQ(FindVisible("Match3Canvas/SafeArea/Top/Goals/Goal/Icon")->Get<Image>()->GetSprite().Name(), goal)
            << "the goal bar shows whom the game rescues";
    }
}

TEST_F(Match3Journey, EachThemeTellsItsStoryAboveTheBoardAndItsEndingLetsTheWinFinish) {
    const struct {
        int mainLevel;
        Match3::Theme theme;
        const char* story;
        const char* threat;
        float threatLevel;
    } cases[] = {{61, Match3::Theme::Saw, "SawInTheMine", "SawMove", -6},
                 {71, Match3::Theme::Fire, "LivingRoomFire", "Fire", -5}};
    for (const auto& [mainLevel, theme, story, threat, threatLevel] : cases) {
        SCOPED_TRACE(story);
        EnterMatch3(0, mainLevel);
        const auto info = std::dynamic_pointer_cast<Match3Info>(System().CurrentGameInfo());
        // Confirms that this main level leads to the expected theme, before the checks that depend
        // on its story.
        ASSERT_TRUE(info && info->theme == theme);
        CloseLesson();
        const Ref<Node> scene = WaitFor(story);
        // The mixer sits on the story's own node and is not the one that carries the mini-game's
        // music and alert.
        const Ref<AudioMixer> mixer = scene->Get<AudioMixer>();
        // Three seconds let the opening fades finish, so the levels read next are the settled
        // ones.
        WaitSeconds(3);
        EXPECT_EQ(mixer->GetFloat("Volume"), 0);
        EXPECT_NEAR(mixer->GetFloat(threat), threatLevel, 0.01f) << "the threat is heard from the start";
        WaitSeconds(8);
        EXPECT_GE(AudioListener::TimesPlayed("ThemeHelp"), 1) << "the story calls for help on the way";
        PlayToTheEnd();
        ASSERT_TRUE(Common::Contains(Game()->State(), Common::GameState::Win));
        // The flag must be seen set before the wait below for it to clear. Otherwise that wait
        // could be met before the win screen had appeared.
        WaitUntilTrue("the win screen", [] { return Game()->isFinishAnimationActive; });
        WaitSeconds(3);
        TapAt({540, 1200});
        WaitSeconds(1.5f);
        // The manager goes away with its scene, so a missing game also counts as a finished win.
        WaitUntilTrue("the ending to let the win finish", [] { return !Game() || !Game()->isFinishAnimationActive; });
        EXPECT_GE(AudioListener::TimesPlayed("ThemeRelief"), 1);
        WaitForScene("Menu");
        EXPECT_GE(AudioListener::TimesPlayed("MiniGameWin"), 1) << "the banner of the finished game";
    }
}

TEST_F(Match3Journey, ACallForHelpRaisesTheThreatUpToItsCeilingAndAPauseHoldsTheStory) {
    const struct {
        int mainLevel;
        const char* story;
        const char* threat;
        float ceiling;
        const char* animated;
    } cases[] = {{61, "SawInTheMine", "SawMove", 5, "SawTrack"}, {71, "LivingRoomFire", "Fire", 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        EnterMatch3(0, c.mainLevel);
        CloseLesson();
        const Ref<Node> scene = WaitFor(c.story);
        WaitSeconds(3);
        const Ref<Match3::ThemeAnimator> story = scene->GetInChildren<Match3::ThemeAnimator>();
        ASSERT_TRUE(story);
        const Ref<AudioMixer> mixer = scene->Get<AudioMixer>();
        // Repeated calls must stop at the ceiling and not climb past it. The saw goes from its
        // opening -6 to 5 and the fire from -5 to 0.
        for (int call = 0; call < 4; ++call) {
            story->AnimateHelpText();
            WaitSeconds(1.05f);
        }
        EXPECT_NEAR(mixer->GetFloat(c.threat), c.ceiling, 0.01f);
        const Ref<Animator> animator =
            *c.animated ? scene->Find(c.animated)->Get<Animator>() : scene->GetInChildren<Animator>();
        ASSERT_TRUE(animator);
        Game()->ChangeGameState(Common::GameState::Paused);
        // No frame passes between the change of state and this check, so the story must be stopped
        // within the call itself.
        EXPECT_EQ(animator->Speed(), 0) << "a pause holds the story";
        Game()->ChangeGameState(Common::GameState::Playing);
        EXPECT_EQ(animator->Speed(), 1);
    }
}

TEST_F(Match3Journey, ALostThemedLevelFreezesItsStoryAndFadesItsSound) {
    EnterMatch3(0, 61);
    CloseLesson();
    const Ref<Node> scene = WaitFor("SawInTheMine");
    const Ref<Animator> saw = scene->Find("SawTrack")->Get<Animator>();
    // With no move made, 62 s outlast the level's clock and the game is lost.
    WaitSeconds(62);
    EXPECT_EQ(Game()->State() & ~Common::GameState::GameEnded, Common::GameState::Lose);
    EXPECT_EQ(saw->Speed(), 0) << "the saw stands still";
    // The saw stops at once, but the sound fades, so its level is read only after this further
    // wait.
    WaitSeconds(2.2f);
    EXPECT_EQ(scene->Get<AudioMixer>()->GetFloat("Volume"), AudioMixer::SILENT_DB);
    EXPECT_FALSE(scene->Find("Lever")->IsActiveSelf()) << "the lever is pulled only by a win";
    WaitFor("MiniGamePanel/Skip");
}

TEST_F(Match3Journey, WithSoundEffectsOffAStoryStaysSilentAndItsFadesDoNothing) {
    EnterMatch3(0, 71, false);
    CloseLesson();
    const Ref<AudioMixer> mixer = WaitFor("LivingRoomFire")->Get<AudioMixer>();
    // With sound on, the call for help is heard within 11 s in the theme test, so 12 s of silence
    // show that it was held back.
    WaitSeconds(12);
    EXPECT_EQ(mixer->GetFloat("Volume"), AudioMixer::SILENT_DB) << "the instant set applies";
    EXPECT_EQ(mixer->GetFloat("Fire"), AudioMixer::SILENT_DB) << "the fade-in of the fire is skipped";
    EXPECT_EQ(AudioListener::TimesPlayed("ThemeHelp"), 0);
    EXPECT_EQ(MiniGames::SoundAndMusic::Instance()->Mixer()->GetFloat("Alert"), AudioMixer::SILENT_DB);
}

TEST_F(Match3Journey, AGroupBreaksTheWoodBesideItButLeavesThePiggyToTheBoosters) {
    // A row of piggies and strong wood lies under the blocks.
    EnterMatch3(7);
    CloseLesson();
    // Collects the piggies and woods that touch a group on its four sides. A piece beside two
    // members is listed once, and a side off the board gives no cell and is passed over.
    const auto neighbours = [](const std::vector<Ref<Match3::Unit>>& group) {
        std::vector<Ref<Match3::Unit>> found;
        for (const auto& member : group) {
            const Ref<Match3::Cell> cell = member->GetCell();
            for (const auto [row, column] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const auto next =
                    Match3::BoardController::Instance()->GetCell(cell->Row() + row, cell->Column() + column);
                const auto unit = next ? next->GetUnit() : nullptr;
                if (unit && (unit.As<Match3::Piggy>() || unit.As<Match3::Wood>()) &&
                    std::ranges::find(found, unit) == found.end()) {
                    found.push_back(unit);
                }
            }
        }
        return found;
    };
    bool checked = false;
    for (int taps = 0; taps < 60 && !checked; ++taps) {
        WaitUntilTrue("the board to be ready", [] { return Game()->State() == Common::GameState::Playing; });
        std::vector<Ref<Match3::Unit>> chosen;
        std::vector<Ref<Match3::Unit>> elsewhere;
        for (const auto& group : Game()->Groups()->ActiveGroups()) {
            const auto beside = neighbours(group->units);
            const bool piggy = std::ranges::any_of(
                beside, [](const Ref<Match3::Unit>& unit) { return static_cast<bool>(unit.As<Match3::Piggy>()); });
            (piggy ? chosen : elsewhere) = group->units;
        }
        if (chosen.empty()) {
            // Stir the board from above until a group reaches a piggy.
            ASSERT_FALSE(elsewhere.empty());
            TapWorld(elsewhere.front()->node->Position());
            WaitSeconds(0.2f);
            // Goes back to the top of the loop, where the wait for Playing lets the turn end
            // before the groups are read again.
            continue;
        }
        std::vector<std::pair<Ref<Match3::Unit>, int>> before;
        // The lives are noted before the tap because a wood may be broken by it. The 0 stored for
        // a piggy is not used.
        for (const auto& unit : neighbours(chosen)) {
            const auto wood = unit.As<Match3::Wood>();
            before.emplace_back(unit, wood ? wood->Lives() : 0);
        }
        TapWorld(chosen.front()->node->Position());
        WaitSeconds(0.2f);
        WaitUntilTrue("the turn to end", [] { return Game()->State() == Common::GameState::Playing; });
        for (const auto& [unit, lives] : before) {
            if (const auto wood = unit.As<Match3::Wood>()) {
                // A wood on its last life leaves its cell, and one with more stays with fewer.
                // Either counts as a hit.
                EXPECT_TRUE(!wood->HoldsCell() || wood->Lives() < lives) << "the wood beside the group takes a hit";
            } else {
                EXPECT_TRUE(unit->HoldsCell()) << "only a booster breaks a piggy";
            }
        }
        checked = true;
    }
    // Without this check a board where no group ever reached a piggy would pass with nothing
    // tested.
    EXPECT_TRUE(checked) << "a group came to lie beside a piggy";
}

TEST_F(Match3Journey, AGroupHitsTheJellyOfItsColourTheBushAndTheWoodBesideItButNotTheLegoOrPiggy) {
    using Match3::UnitColor;
    using Match3::UnitType;
    struct Case {
        const char* what;
        Match3::UnitIdentity piece;
        // Whether one pop beside the piece removes it. The wood is checked by its lives instead,
        // since it survives the first hit.
        bool hit;
    };
    const Case cases[] = {
        {"a jelly of the group's colour", {UnitType::Jelly, UnitColor::Yellow}, true},
        {"a jelly of another colour", {UnitType::Jelly, UnitColor::Pink}, false},
        {"a bush", {UnitType::Bush}, true},
        {"a lego", {UnitType::Lego}, false},
        {"a piggy", {UnitType::Piggy}, false},
        {"a wood of two lives", {UnitType::Wood, UnitColor::None, Match3::BoosterType::None, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterMatch3();
        CloseLesson();
        WaitUntilTrue("the board to be ready", [] { return Game()->State() == Common::GameState::Playing; });
        // With no equal neighbours left, the yellow pair laid below is the only group of blocks,
        // and no other pop can touch the piece.
        LayBlocksWithoutAMove();
        const Ref<Match3::BoardController>& board = Match3::BoardController::Instance();
        const int bottom = board->RowCount() - 1;
        // Puts a piece of a given identity into a bottom cell. The node is moved to the cell as
        // well because touches are aimed at a position in the world, and the piece comes from the
        // spawner without a place on this board.
        const auto place = [&](int column, const Match3::UnitIdentity& identity) {
            const Ref<Match3::Cell> cell = board->GetCell(bottom, column);
            if (const Ref<Match3::Unit> old = cell->RemoveUnit()) {
                Match3::ObjectPoolController::Instance()->ResetUnit(old);
            }
            const Ref<Match3::Unit> unit = Scene::FindFirst<Match3::UnitSpawner>()->GetUnit(identity);
            cell->SetUnit(unit);
            unit->node->SetPosition(cell->node->Position());
            return unit;
        };
        const Ref<Match3::Unit> first = place(0, {UnitType::Block, UnitColor::Yellow});
        place(1, {UnitType::Block, UnitColor::Yellow});
        // The piece lies beside the second yellow block, not the tapped one, so the hit must come
        // from the whole group.
        const Ref<Match3::Unit> piece = place(2, c.piece);
        // The old groups are dropped first, and entering Playing then searches for new ones. The
        // tap below needs the yellow pair to be known as a group.
        Game()->Groups()->Reset();
        Game()->ChangeGameState(Common::GameState::Playing, true);
        TapWorld(first->node->Position());
        WaitSeconds(0.2f);
        WaitUntilTrue("the turn to end", [] { return Game()->State() == Common::GameState::Playing; });
        if (const auto wood = piece.As<Match3::Wood>()) {
            EXPECT_TRUE(wood->HoldsCell());
            // Two lives less one hit leave one, and the sprite must change with them.
            EXPECT_EQ(wood->Lives(), 1);
            EXPECT_EQ(wood->GetSpriteRenderer()->GetSprite().Name(), "minigames/m3_wood_1");
        } else {
            EXPECT_EQ(!piece->HoldsCell(), c.hit);
        }
    }
}

TEST_F(Match3Journey, EachBoosterClearsItsCellsOutwardsAndSetsOffTheBoostersInItsWay) {
    using Match3::BoosterType;
    // Boosters stand in column 0, counted in rows up from the bottom; `cleared` tells which cells each board empties.
    struct Case {
        const char* what;
        std::vector<std::pair<int, BoosterType>> boosters;
        const char* sound;
        // Takes a cell as rows up from the bottom and a column, and says whether the boosters
        // should empty it.
        std::function<bool(int up, int column)> cleared;
        // Whether the blast runs along the whole bottom row, so that its order can be checked. The
        // corner bomb stops at column 3 and leaves the far cells standing.
        bool sweepsTheRow = true;
    };
    // A bomb in the corner has only a quarter of its rings on the board: rows 0 to 3 by columns 0
    // to 3, 16 cells. The cross meets the rocket five rows up in its own column, so row 5 must go
    // as well.
    const Case cases[] = {
        {"a rocket clears its row",
         {{0, BoosterType::HorizontalRocket}},
         "RocketPop",
         [](int up, int) { return up == 0; }},
        {"a bomb in a corner clears what its rings hold of the board",
         {{0, BoosterType::Bomb}},
         "BombPop",
         [](int up, int column) { return up <= 3 && column <= 3; },
         false},
        {"a cross clears its row and column and sets off the rocket in it",
         {{0, BoosterType::CrossRocket}, {5, BoosterType::HorizontalRocket}},
         "CrossRocketPop",
         [](int up, int column) { return up == 0 || column == 0 || up == 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterMatch3();
        CloseLesson();
        WaitUntilTrue("the board to be ready", [] { return Game()->State() == Common::GameState::Playing; });
        const Ref<Match3::BoardController>& board = Match3::BoardController::Instance();
        const int bottom = board->RowCount() - 1;
        for (const auto& [up, kind] : c.boosters) {
            // The cases count rows from the bottom and the board counts them from the top, so
            // `bottom - up` turns one into the other.
            const Ref<Match3::Cell> cell = board->GetCell(bottom - up, 0);
            Match3::ObjectPoolController::Instance()->ResetUnit(cell->RemoveUnit());
            Match3::UnitsController::Instance()->CreateBooster(cell, kind);
        }
        WaitSeconds(0.6f);
        // The frame at which each cell was first seen empty; the refill comes only once the whole chain is done.
        std::map<std::pair<int, int>, int> emptiedAt;
        AudioListener::ClearHistory();
        TapWorld(board->GetCell(bottom, 0)->node->Position());
        for (int frame = 0; frame < 60; ++frame) {
            for (int up = 0; up <= bottom; ++up) {
                for (int column = 0; column < board->ColumnCount(); ++column) {
                    if (!board->GetCell(bottom - up, column)->GetUnit()) {
                        // try_emplace keeps the first frame stored for a cell, so later frames in
                        // which it is still empty change nothing.
                        emptiedAt.try_emplace({up, column}, frame);
                    }
                }
            }
            Step();
        }
        EXPECT_EQ(AudioListener::TimesPlayed(c.sound), 1);
        for (int up = 0; up <= bottom; ++up) {
            for (int column = 0; column < board->ColumnCount(); ++column) {
                // A booster that goes off also leaves its own cell empty, whatever `cleared` says
                // of that cell.
                const bool isBooster = column == 0 && std::ranges::any_of(c.boosters, [up](const auto& booster) {
                                           return booster.first == up;
                                       });
                EXPECT_EQ(emptiedAt.contains({up, column}), c.cleared(up, column) || isBooster)
                    << "the cell " << up << " up, in column " << column;
            }
        }
        if (!c.sweepsTheRow) {
            continue;
        }
        // One step outwards every 40 ms: the far end of the row goes five steps after the near one.
        const int last = board->ColumnCount() - 1;
        // Indexing the map adds a 0 for a cell that was never emptied. The check above has already
        // reported such a cell, so the order below is meaningful only when that check passed.
        const auto at = [&emptiedAt](int column) { return emptiedAt[std::pair{0, column}]; };
        // Column 0 holds the booster itself, so the order is followed from column 1 outwards.
        for (int column = 2; column <= last; ++column) {
            EXPECT_GE(at(column), at(column - 1));
        }
        // Neighbours may be equal in the check above, which a row that cleared in one frame would
        // also satisfy. This bound between the two ends rules that out.
        EXPECT_GE(at(last) - at(1), 10) << "the row clears outwards, not at once";
    }
}

TEST_F(Match3Journey, AStuckBoardIsDealtAgainInPairsAndAPieceOnItsWayToTheGoalStaysOut) {
    EnterMatch3();
    CloseLesson();
    WaitUntilTrue("the board to be ready", [] { return Game()->State() == Common::GameState::Playing; });
    const std::vector<Ref<Match3::Unit>> blocks = LayBlocksWithoutAMove();
    // One block has popped and is still flying to its goal: it holds no cell, but is still handed out.
    const Ref<Match3::Unit> flying = blocks.front();
    const Ref<Match3::Cell> leftBehind = flying->GetCell();
    // The block is taken from its cell but not given back to the pool, which is just how a block
    // in flight stands.
    leftBehind->RemoveUnit();
    std::map<Match3::UnitColor, int> counts;
    std::vector<Ref<Match3::Cell>> cells;
    for (const auto& block : blocks) {
        // The block in flight holds no cell, so neither its colour nor its old cell enters the
        // comparison.
        if (block->HoldsCell()) {
            ++counts[block->GetUnitIdentity().color];
            cells.push_back(block->GetCell());
        }
    }
    Game()->Groups()->Reset();
    // The state is already Playing; setting it again makes the game look for groups, find none and
    // start the shuffle within this call.
    Game()->ChangeGameState(Common::GameState::Playing, true);
    EXPECT_EQ(Game()->State(), Common::GameState::AnimationOnPlay) << "a board without a move is shuffled";
    WaitSeconds(0.4f);
    EXPECT_EQ(Game()->State(), Common::GameState::AnimationOnPlay) << "the board takes no tap while it is dealt";
    WaitUntilTrue("the shuffle to end", [] { return Game()->State() == Common::GameState::Playing; });

    std::map<Match3::UnitColor, int> after;
    for (const auto& cell : cells) {
        ASSERT_TRUE(cell->GetUnit()) << "every block cell is dealt a block";
        EXPECT_EQ(cell->GetUnit()->GetUnitIdentity().type, Match3::UnitType::Block);
        ++after[cell->GetUnit()->GetUnitIdentity().color];
    }
    // Comparing whole maps checks the colours as well as their numbers: a deal may move blocks but
    // not recolour, add or lose any.
    EXPECT_EQ(after, counts) << "the colours keep their counts";
    EXPECT_FALSE(flying->HoldsCell()) << "the flying block is not dealt";
    EXPECT_FALSE(leftBehind->GetUnit()) << "its cell waits for the refill";
    EXPECT_FALSE(Game()->Groups()->ActiveGroups().empty()) << "the deal leaves a pair to tap";
}

TEST_F(Match3Journey, ABoardWithoutAGroupIsNotDealtWhilePausedOrWhileItHoldsABooster) {
    EnterMatch3();
    CloseLesson();
    WaitUntilTrue("the board to be ready", [] { return Game()->State() == Common::GameState::Playing; });
    LayBlocksWithoutAMove();
    Game()->Groups()->Reset();
    // The groups were just dropped, so a search under the pause would find the board stuck and
    // deal it again.
    Game()->ChangeGameState(Common::GameState::Paused, true);
    EXPECT_EQ(Game()->State(), Common::GameState::Paused) << "only Playing looks for groups";
    EXPECT_TRUE(Game()->Groups()->ActiveGroups().empty());
    // One block gives way to a booster. That cannot form a group, so the board still has none when
    // play goes on.
    const Ref<Match3::Cell> cell = Match3::BoardController::Instance()->GetCell(0, 0);
    Match3::ObjectPoolController::Instance()->ResetUnit(cell->RemoveUnit());
    Match3::UnitsController::Instance()->CreateBooster(cell, Match3::BoosterType::HorizontalRocket);
    Game()->ChangeGameState(Common::GameState::Playing, true);
    EXPECT_EQ(Game()->State(), Common::GameState::Playing) << "a booster is still a move";
    EXPECT_TRUE(Game()->Groups()->ActiveGroups().empty());
}

TEST_F(Match3Journey, EqualBoostersSideBySideMergeOncePerPairIntoTheLowerCellAndBombsStay) {
    using Match3::BoosterType;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> cells; // rows up from the bottom, columns
        BoosterType placed;
        std::map<BoosterType, int> after;
        // Where the merged booster must stand, or -1 as the row when the case does not check a
        // place.
        std::pair<int, int> lowerCell;
    };
    // The upper cell of the vertical pair is listed first, so the lower cell is not simply the
    // first one placed. In the row of three, one merge uses two rockets and the third is left
    // over.
    const Case cases[] = {
        {"a vertical pair", {{1, 0}, {0, 0}}, BoosterType::HorizontalRocket, {{BoosterType::CrossRocket, 1}}, {0, 0}},
        {"three in a row",
         {{0, 0}, {0, 1}, {0, 2}},
         BoosterType::HorizontalRocket,
         {{BoosterType::CrossRocket, 1}, {BoosterType::HorizontalRocket, 1}},
         {-1, 0}},
        {"two crosses", {{0, 0}, {0, 1}}, BoosterType::CrossRocket, {{BoosterType::Bomb, 1}}, {-1, 0}},
        {"two bombs", {{0, 0}, {0, 1}}, BoosterType::Bomb, {{BoosterType::Bomb, 2}}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterMatch3();
        CloseLesson();
        WaitSeconds(0.5f);
        const Ref<Match3::BoardController>& board = Match3::BoardController::Instance();
        const Ref<Match3::UnitsController> units = Match3::UnitsController::Instance();
        const int bottom = board->RowCount() - 1;
        for (const auto& [up, column] : c.cells) {
            const Ref<Match3::Cell> cell = board->GetCell(bottom - up, column);
            Match3::ObjectPoolController::Instance()->ResetUnit(cell->RemoveUnit());
            units->CreateBooster(cell, c.placed);
        }
        WaitSeconds(0.6f);
        // Boosters laid by hand are not a turn, so the signal that ends one is sent here to start
        // the merging.
        Signals::MiniGames::Match3::Signal::OnTurnCompleted();
        WaitSeconds(3);
        std::map<BoosterType, int> found;
        for (const auto& unit : units->UnitsOnBoard()) {
            if (const auto booster = unit.As<Match3::Booster>()) {
                ++found[booster->Kind()];
            }
        }
        // The maps must match in full, so a booster of a kind the case does not name also fails.
        EXPECT_EQ(found, c.after);
        if (c.lowerCell.first >= 0) {
            const auto unit = board->GetCell(bottom - c.lowerCell.first, c.lowerCell.second)->GetUnit();
            // The kind is fixed here, so a case that names a lower cell must be one that merges
            // into a cross.
            EXPECT_TRUE(unit.As<Match3::Booster>() && unit.As<Match3::Booster>()->Kind() == BoosterType::CrossRocket);
        }
    }
}

TEST_F(Match3Journey, TheWinSequenceOfABoardTurnsBlocksIntoRocketsRowByRowThenPopsEverything) {
    // What the level's win sequence asks of a board that opens a level, with three moves left.
    EnterMatch3();
    CloseLesson();
    WaitUntilTrue("the board to be ready", [] { return Game()->State() == Common::GameState::Playing; });
    // The board's own input is switched off so that no touch can start a turn during the sequence.
    Game()->InputManager()->SetActive(false);
    const Ref<::UnitsController> level = ::UnitsController::Instance();
    // These flags belong to the level's controller, outside the mini-game. They are cleared first
    // so that the waits below see this run and not an earlier one.
    level->allComboBoostersCreated = level->allActiveBoostersPopped = level->allActiveUnitsPopped = false;
    ::InputManager::Instance()->SetMovesLeft(3);
    const Ref<Match3::UnitsController> units = Match3::UnitsController::Instance();
    units->CreateBoosterCombos({0, 8});
    WaitUntilTrue("the rockets", [&level] { return level->allComboBoostersCreated; });
    // A set counts two rockets in one row once, so a size of three needs three different rows, one
    // for each move left.
    std::set<int> rows;
    for (const auto& unit : units->UnitsOnBoard()) {
        if (unit.As<Match3::HorizontalRocket>()) {
            rows.insert(unit->GetCell()->Row());
        }
    }
    EXPECT_EQ(rows.size(), 3u) << "one rocket a move left, each in a row of its own";

    units->PopAllActiveBoostersAsync();
    // Each stage is waited for by its flag before the next begins. The check that no booster is
    // left must run while the other pieces still stand, so the order cannot be changed.
    WaitUntilTrue("the rockets to go off", [&level] { return level->allActiveBoostersPopped; });
    EXPECT_FALSE(units->CheckIfBoardHasAnyBoosters());
    units->PopAllActiveUnitsAsync();
    WaitUntilTrue("every piece to pop", [&level] { return level->allActiveUnitsPopped; });
    EXPECT_TRUE(units->UnitsOnBoard().empty());
}

} // namespace
