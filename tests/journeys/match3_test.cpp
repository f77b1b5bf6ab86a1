#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/common/sound_and_music.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/goal_bar.h"
#include "game/minigames/mini_game_system.h"
#include "game/minigames/mini_games_tab.h"
#include "support/journey.h"

#include <map>
#include <set>

using namespace MiniGames;
using Match3::GameManager;

namespace {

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
        ASSERT_EQ(System().CurrentGameType(), Type::Match3);
        MiniGamesData& data = System().Data();
        data.playedGames.clear();
        for (int earlier = 0; earlier < level; ++earlier) {
            data.AddToPlayedLevels(Type::Match3, earlier);
        }
        Tap("MiniGamesTab");
        WaitSeconds(1);
        TapNode(Scene::FindFirst<MiniGameItemUI>()->node->Find("Play"));
        WaitForScene("Match3");
        WaitUntilTrue("the board to be playing", [] {
            return Game() &&
                   (Game()->State() == Common::GameState::Playing || Game()->State() == Common::GameState::Paused);
        });
        ASSERT_EQ(Game()->LevelIndex(), level);
    }

    /// Touches anywhere to close the first game's message, when it shows.
    void CloseLesson() {
        WaitSeconds(1.2f);
        if (Game()->State() == Common::GameState::Paused) {
            TapAt({540, 300});
            WaitUntilTrue("the lesson to close", [] { return Game()->State() == Common::GameState::Playing; });
        }
    }

    /// The piece the bot taps: the strongest booster, else a group that serves a goal, else the largest group.
    static Ref<Match3::Unit> BestMove() {
        const auto units = Match3::UnitsController::Instance()->UnitsOnBoard();
        Ref<Match3::Booster> booster;
        for (const auto& unit : units) {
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
            size_t score = group->units.size() * 2;
            for (const auto& goal : goals) {
                if (!goal->IsCompleted() &&
                    goal->GetGoalIdentity().Hash() == group->units.front()->GetUnitIdentity().Hash()) {
                    score += 10;
                }
            }
            // Groups low on the board reach the obstacles at the bottom.
            if (const auto cell = group->units.front()->GetCell()) {
                score += static_cast<size_t>(cell->Row());
            }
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

    /// Taps the best move whenever the board is ready, until the level ends.
    void PlayToTheEnd(int maxTaps = 400) {
        for (int taps = 0; taps < maxTaps; ++taps) {
            const Common::GameState state = Game() ? Game()->State() : Common::GameState::None;
            if (Common::Contains(state, Common::GameState::Win) || Common::Contains(state, Common::GameState::Lose)) {
                return;
            }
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
    for (const auto& group : Game()->Groups()->ActiveGroups()) {
        if (group->units.size() >= 4) {
            big = group->units.front();
        }
    }
    ASSERT_TRUE(big) << "the first board holds a group of four";
    const Vec2 cell = big->GetCell()->node->Position();
    TapWorld(cell);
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
    std::vector<Ref<Match3::Unit>> small;
    for (const auto& group : Game()->Groups()->ActiveGroups()) {
        if (group->units.size() < 4) {
            small = group->units;
        }
    }
    ASSERT_FALSE(small.empty()) << "the first board holds a group of two or three";
    const Ref<Match3::Cell> tapped = small.front()->GetCell();
    AudioListener::ClearHistory();
    TapWorld(tapped->node->Position());
    WaitUntilTrue("the turn to end", [] { return Game()->State() == Common::GameState::Playing; });
    std::vector<float> pitches;
    for (const PlayedSound& sound : AudioListener::History()) {
        if (sound.name == "BubblePop") {
            pitches.push_back(sound.pitch);
        }
    }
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
            if (goal->GetGoalIdentity().Hash() == group->units.front()->GetUnitIdentity().Hash()) {
                wanted = group->units;
            }
        }
    }
    ASSERT_FALSE(wanted.empty()) << "the first board holds a group that a goal waits for";
    const Vec2 bar = Scene::Find("Goals/Goal/Bar/FillArea/Fill/End")->Position();
    const Ref<Match3::Unit> flying = wanted.front();
    TapWorld(flying->node->Position());
    float nearest = Distance(flying->node->Position(), bar);
    for (int frame = 0; frame < 120 && flying->IsAlive() && !flying->HoldsCell(); ++frame) {
        nearest = std::min(nearest, Distance(flying->node->Position(), bar));
        Step();
    }
    EXPECT_LT(nearest, 0.5f) << "the block lands on the bar, not in a corner of the screen";
}

TEST_F(Match3Journey, TwoRocketsSideBySideMergeAndTheCrossClearsItsRowAndColumn) {
    EnterMatch3(3);
    CloseLesson();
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
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    const int fireworks = AudioListener::TimesPlayed("Firework");
    TapAt({540, 900});
    WaitUntilTrue("the tap to play the rescue", [&] { return AudioListener::TimesPlayed("Firework") > fireworks; });
    WaitForScene("Menu");
    WaitUntilTrue("the menu to open on the tab",
                  [] { return Scene::FindFirst<MenuUIController>()->activeTabType == MenuTabType::MiniGames; });
    EXPECT_FALSE(levelCamera->node->IsActiveSelf());
    WaitUntilTrue("the collection", [] { return !System().IsReadyToCollectReward(); });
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
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.01f) << "the bar never looks empty";
    bool sawTail = false;
    for (int taps = 0; taps < 400 && !Common::Contains(Game()->State(), Common::GameState::Win); ++taps) {
        if (Game()->State() == Common::GameState::Playing) {
            if (const Ref<Match3::Unit> unit = BestMove()) {
                TapWorld(unit->node->Position());
            }
        }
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
    const Ref<AudioMixer> mixer = MiniGames::SoundAndMusic::Instance()->Mixer();
    const auto level = [&mixer](const char* channel) { return mixer->GetFloat(channel); };
    EXPECT_EQ(level("BackgroundMusic"), 0) << "the music plays at full level";
    WaitUntilTrue("ten seconds left", [] { return Game()->Timer() < 10.5f; });
    EXPECT_EQ(level("Alert"), AudioMixer::SILENT_DB);
    WaitSeconds(0.8f);
    EXPECT_EQ(level("Alert"), 0) << "raised at ten seconds";
    WaitSeconds(11);
    EXPECT_EQ(Game()->State() & ~Common::GameState::GameEnded, Common::GameState::Lose);
    WaitSeconds(0.6f);
    EXPECT_EQ(level("BackgroundMusic"), AudioMixer::SILENT_DB) << "the loss fades the music out";
    EXPECT_EQ(level("Alert"), AudioMixer::SILENT_DB);
    WaitFor("MiniGamePanel/Skip");
    EXPECT_GE(AudioListener::TimesPlayed("MiniGameStamp"), 1);
}

TEST_F(Match3Journey, EveryShippedLevelIsWonByTheBot) {
    const int count = static_cast<int>(Assets::Load<Match3::LevelCatalog>("Match3LevelCatalog")->levels.size());
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        EnterMatch3(level);
        CloseLesson();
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

    const auto info = std::dynamic_pointer_cast<Match3Info>(System().CurrentGameInfo());
    ASSERT_NE(info, nullptr);
    const std::vector<Match3::LevelDataPath> shipped = info->levelDataPaths;
    info->levelDataPaths = {Match3::LevelDataPath::Default, Match3::LevelDataPath::MiniGame};
    const Ref<GameManager> before = Game();
    System().Play();
    WaitUntilTrue("the board to start again", [&before] {
        return Game() && Game() != before &&
               (Game()->State() == Common::GameState::Playing || Game()->State() == Common::GameState::Paused);
    });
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
    WaitUntilTrue("the win to be kept", [] { return System().IsReadyToCollectReward(); });
    KillAndRestart();
    DismissPopUps();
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
    EXPECT_EQ(Game()->Timer(), held) << "the clock stops while the player decides";
    Tap("MiniGameLeavePanel/Continue");
    WaitUntilTrue("play again", [] { return Game()->State() == Common::GameState::Playing; });
    WaitSeconds(1);
    EXPECT_LT(Game()->Timer(), held);
}

TEST_F(Match3Journey, TheFirstGuideOfEachGameBearsTheNameAndPictureOfTheGameItOpens) {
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
        ASSERT_TRUE(info && info->theme == theme);
        CloseLesson();
        const Ref<Node> scene = WaitFor(story);
        const Ref<AudioMixer> mixer = scene->Get<AudioMixer>();
        WaitSeconds(3);
        EXPECT_EQ(mixer->GetFloat("Volume"), 0);
        EXPECT_NEAR(mixer->GetFloat(threat), threatLevel, 0.01f) << "the threat is heard from the start";
        WaitSeconds(8);
        EXPECT_GE(AudioListener::TimesPlayed("ThemeHelp"), 1) << "the story calls for help on the way";
        PlayToTheEnd();
        ASSERT_TRUE(Common::Contains(Game()->State(), Common::GameState::Win));
        WaitUntilTrue("the win screen", [] { return Game()->isFinishAnimationActive; });
        WaitSeconds(3);
        TapAt({540, 1200});
        WaitSeconds(1.5f);
        WaitUntilTrue("the ending to let the win finish", [] { return !Game() || !Game()->isFinishAnimationActive; });
        EXPECT_GE(AudioListener::TimesPlayed("ThemeRelief"), 1);
        WaitForScene("Menu");
        EXPECT_GE(AudioListener::TimesPlayed("MiniGameWin"), 1) << "the banner of the finished game";
    }
}

TEST_F(Match3Journey, ALostThemedLevelFreezesItsStoryAndFadesItsSound) {
    EnterMatch3(0, 61);
    CloseLesson();
    const Ref<Node> scene = WaitFor("SawInTheMine");
    const Ref<Animator> saw = scene->Find("SawTrack")->Get<Animator>();
    WaitSeconds(62);
    EXPECT_EQ(Game()->State() & ~Common::GameState::GameEnded, Common::GameState::Lose);
    EXPECT_EQ(saw->Speed(), 0) << "the saw stands still";
    WaitSeconds(2.2f);
    EXPECT_EQ(scene->Get<AudioMixer>()->GetFloat("Volume"), AudioMixer::SILENT_DB);
    EXPECT_FALSE(scene->Find("Lever")->IsActiveSelf()) << "the lever is pulled only by a win";
    WaitFor("MiniGamePanel/Skip");
}

TEST_F(Match3Journey, WithSoundEffectsOffAStoryStaysSilentAndItsFadesDoNothing) {
    EnterMatch3(0, 71, false);
    CloseLesson();
    const Ref<AudioMixer> mixer = WaitFor("LivingRoomFire")->Get<AudioMixer>();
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
            continue;
        }
        std::vector<std::pair<Ref<Match3::Unit>, int>> before;
        for (const auto& unit : neighbours(chosen)) {
            const auto wood = unit.As<Match3::Wood>();
            before.emplace_back(unit, wood ? wood->Lives() : 0);
        }
        TapWorld(chosen.front()->node->Position());
        WaitSeconds(0.2f);
        WaitUntilTrue("the turn to end", [] { return Game()->State() == Common::GameState::Playing; });
        for (const auto& [unit, lives] : before) {
            if (const auto wood = unit.As<Match3::Wood>()) {
                EXPECT_TRUE(!wood->HoldsCell() || wood->Lives() < lives) << "the wood beside the group takes a hit";
            } else {
                EXPECT_TRUE(unit->HoldsCell()) << "only a booster breaks a piggy";
            }
        }
        checked = true;
    }
    EXPECT_TRUE(checked) << "a group came to lie beside a piggy";
}

TEST_F(Match3Journey, AStuckBoardIsDealtAgainInPairsAndAPieceOnItsWayToTheGoalStaysOut) {
    EnterMatch3();
    CloseLesson();
    WaitUntilTrue("the board to be ready", [] { return Game()->State() == Common::GameState::Playing; });
    // Three colours laid so that no two equal blocks touch: the board has no move.
    const Match3::UnitColor colours[] = {Match3::UnitColor::Red, Match3::UnitColor::Blue, Match3::UnitColor::Green};
    std::vector<Ref<Match3::Unit>> blocks;
    for (const auto& unit : Match3::UnitsController::Instance()->UnitsOnBoard()) {
        ASSERT_FALSE(unit.As<Match3::Booster>()) << "the first board starts without boosters";
        if (unit->GetUnitIdentity().type == Match3::UnitType::Block) {
            const auto cell = unit->GetCell();
            const auto colour = colours[(cell->Row() + 2 * cell->Column()) % 3];
            unit->Initialize(*Match3::GameUnitCatalog::Instance()->GetGameUnit({Match3::UnitType::Block, colour}));
            blocks.push_back(unit);
        }
    }
    // One block has popped and is still flying to its goal: it holds no cell, but is still handed out.
    const Ref<Match3::Unit> flying = blocks.front();
    const Ref<Match3::Cell> leftBehind = flying->GetCell();
    leftBehind->RemoveUnit();
    std::map<Match3::UnitColor, int> counts;
    std::vector<Ref<Match3::Cell>> cells;
    for (const auto& block : blocks) {
        if (block->HoldsCell()) {
            ++counts[block->GetUnitIdentity().color];
            cells.push_back(block->GetCell());
        }
    }
    Game()->Groups()->Reset();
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
    EXPECT_EQ(after, counts) << "the colours keep their counts";
    EXPECT_FALSE(flying->HoldsCell()) << "the flying block is not dealt";
    EXPECT_FALSE(leftBehind->GetUnit()) << "its cell waits for the refill";
    EXPECT_FALSE(Game()->Groups()->ActiveGroups().empty()) << "the deal leaves a pair to tap";
}

TEST_F(Match3Journey, TheWinSequenceOfABoardTurnsBlocksIntoRocketsRowByRowThenPopsEverything) {
    // What the level's win sequence asks of a board that opens a level, with three moves left.
    EnterMatch3();
    CloseLesson();
    WaitUntilTrue("the board to be ready", [] { return Game()->State() == Common::GameState::Playing; });
    Game()->InputManager()->SetActive(false);
    const Ref<::UnitsController> level = ::UnitsController::Instance();
    level->allComboBoostersCreated = level->allActiveBoostersPopped = level->allActiveUnitsPopped = false;
    ::InputManager::Instance()->SetMovesLeft(3);
    const Ref<Match3::UnitsController> units = Match3::UnitsController::Instance();
    units->CreateBoosterCombos({0, 8});
    WaitUntilTrue("the rockets", [&level] { return level->allComboBoostersCreated; });
    std::set<int> rows;
    for (const auto& unit : units->UnitsOnBoard()) {
        if (unit.As<Match3::HorizontalRocket>()) {
            rows.insert(unit->GetCell()->Row());
        }
    }
    EXPECT_EQ(rows.size(), 3u) << "one rocket a move left, each in a row of its own";

    units->PopAllActiveBoostersAsync();
    WaitUntilTrue("the rockets to go off", [&level] { return level->allActiveBoostersPopped; });
    EXPECT_FALSE(units->CheckIfBoardHasAnyBoosters());
    units->PopAllActiveUnitsAsync();
    WaitUntilTrue("every piece to pop", [&level] { return level->allActiveUnitsPopped; });
    EXPECT_TRUE(units->UnitsOnBoard().empty());
}

} // namespace
