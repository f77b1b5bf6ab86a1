#include "engine/assets/scene_loader.h"
#include "engine/core/json.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/pieces/unit.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/transition_controller.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/startup/remote/level_remote_data.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

using namespace MiniGames;
using Match3::GameManager;

namespace {

class Match3OpeningJourney : public Journey {
protected:
    static Ref<GameManager> Game() { return GameManager::Instance(); }
    static Ref<Match3::TutorialManager> Guide() { return Game() ? Game()->Tutorial() : nullptr; }

    /// A new player of this variation of the opening agrees to the terms and meets its first board.
    void EnterOpening(const std::string& variation) {
        Options options;
        options.ShowAllThatAPlayerMeets();
        options.prepare = [variation] {
            const LevelRemoteDatas tuning{.versionDatas = {"1.0", "5"}, .balanceCode = variation};
            const std::map<std::string, std::string> values{{"LevelRemoteDatas", Json::Write(tuning)}};
            Files::Write(Paths::Data() / "remote_config.json", Json::Write(values));
        };
        Launch(options);
        WatchTheGuide();
        Tap("Accept");
        WaitForBoard(1);
    }

    /// Whenever a step waits for its tap, the hand taps on the step's target, in sight; whenever it waits for a touch
    /// anywhere, its message is up. Checked on every frame of the opening.
    void WatchTheGuide() {
        waitingFrames = 0;
        aroundFrame = [this](const std::function<void()>& runFrame) {
            runFrame();
            const bool waits = Game() && Guide() && Guide()->IsActive() &&
                               Game()->State() == Common::GameState::Playing && Game()->InputManager()->IsActive();
            waitingFrames = waits ? waitingFrames + 1 : 0;
            // The hand and the message take a few frames to fade in.
            if (waitingFrames < FADE_IN_FRAMES) {
                return;
            }
            if (Guide()->highlightedUnits.empty()) {
                EXPECT_TRUE(IsVisible("Match3Canvas/Guide")) << "a step waits for a touch with no message";
                return;
            }
            const Ref<Match3::Unit>& target = Guide()->highlightedUnits.front();
            const Ref<GuideHandController>& hand = GuideHandController::Instance();
            const std::optional<Vec2> pointed = hand ? hand->PointedPosition() : std::nullopt;
            const float halfCell = Match3::BoardController::Instance()->GetBoard()->CellSize() / 2;
            const bool pointsAtTarget = pointed && target && Distance(*pointed, target->node->Position()) < halfCell;
            const bool inSight = pointed && Camera::View().Contains(*pointed) &&
                                 hand->node->Find("Hand")->Get<SpriteRenderer>()->Alpha() > 0.5f;
            if (!pointsAtTarget || !inSight) {
                ADD_FAILURE() << "a step waits for a tap that no hand shows, on board "
                              << *Match3::TutorialManager::openingLevelNumber;
                aroundFrame = nullptr;
            }
        };
    }

    static constexpr int FADE_IN_FRAMES = 20;
    int waitingFrames = 0;

    /// The opening offers no way out: no close button shows, also not while the board uncovers.
    void WaitForBoard(int number) {
        WaitForScene("Match3Opening");
        bool showsLeave = false;
        WaitUntilTrue("the board to be playing", [this, number, &showsLeave] {
            showsLeave = showsLeave || IsVisible("Match3Canvas/Leave");
            return Game() && Game()->State() == Common::GameState::Playing &&
                   *Match3::TutorialManager::openingLevelNumber == number;
        });
        EXPECT_FALSE(showsLeave) << "board " << number;
    }

    /// Waits for the step to light its pieces, and returns them, the target first.
    std::vector<Ref<Match3::Unit>> LitPieces() {
        WaitUntilTrue("a step to light its pieces", [] {
            return Guide() && Guide()->IsActive() && !Guide()->highlightedUnits.empty() &&
                   Game()->InputManager()->IsActive() && Game()->State() == Common::GameState::Playing;
        });
        return Guide()->highlightedUnits;
    }

    /// A piece on the board that the step did not light.
    static Ref<Match3::Unit> UnlitPiece() {
        const auto& lit = Guide()->highlightedUnits;
        for (const auto& unit : Match3::UnitsController::Instance()->UnitsOnBoard()) {
            if (unit.As<Match3::Block>() && std::ranges::find(lit, unit) == lit.end()) {
                return unit;
            }
        }
        return nullptr;
    }

    /// A tap beside the step's pieces changes nothing; a tap on the chosen lit piece ends the step.
    void TapLit(size_t choice) {
        const auto lit = LitPieces();
        const auto unlit = UnlitPiece();
        ASSERT_TRUE(unlit);
        const size_t before = Match3::UnitsController::Instance()->UnitsOnBoard().size();
        TapWorld(unlit->node->Position());
        WaitSeconds(0.3f);
        EXPECT_TRUE(unlit->HoldsCell()) << "an unlit piece does not pop";
        EXPECT_EQ(Match3::UnitsController::Instance()->UnitsOnBoard().size(), before);
        const Ref<Match3::Unit> chosen = lit.at(std::min(choice, lit.size() - 1));
        TapWorld(chosen->node->Position());
        WaitUntilTrue("the step to end", [] { return !Guide()->IsActive() || Guide()->highlightedUnits.empty(); });
    }

    static int CountOf(Match3::BoosterType kind) {
        int count = 0;
        for (const auto& unit : Match3::UnitsController::Instance()->UnitsOnBoard()) {
            const auto booster = unit.As<Match3::Booster>();
            count += booster && booster->Kind() == kind ? 1 : 0;
        }
        return count;
    }

    /// The goals step ends with a touch anywhere.
    void TouchThroughGoals() {
        WaitUntilTrue("the goals step", [] { return Game()->UI() && Scene::Find("Guide")->IsActiveSelf(); });
        WaitSeconds(0.3f);
        TapAt({540, 1700});
        WaitUntilTrue("the tutorial to end", [] { return !Guide()->IsActive(); });
    }

    /// The cross board: a rocket made beside the placed one, the row below popped, the cross tapped.
    void PlayCrossSteps(size_t choice) {
        TapLit(choice);
        WaitUntilTrue("the rocket", [] { return CountOf(Match3::BoosterType::HorizontalRocket) >= 4; });
        TapLit(choice);
        WaitUntilTrue("the merge", [] { return CountOf(Match3::BoosterType::CrossRocket) == 1; });
        const auto lit = LitPieces();
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_TRUE(lit.front().As<Match3::Booster>()->Kind() == Match3::BoosterType::CrossRocket);
        TapWorld(lit.front()->node->Position());
        WaitUntilTrue("the tutorial to end", [] { return !Guide()->IsActive(); });
    }

    static Ref<Match3::TransitionController> Transition() { return Scene::FindFirst<Match3::TransitionController>(); }

    /// The last board changes into bubbles: each piece becomes the bubble of its colour where it stood, no tap gets
    /// through while the friend speaks, and the player goes on to the first level, which opens at once from then on:
    /// also when the game is closed among the bubbles, before the first level has opened.
    void WatchTheBoardTurnIntoBubbles(bool closedAmongTheBubbles = false) {
        WaitUntilTrue("the change to begin", [] { return Transition() && Transition()->IsRunning(); });
        std::map<int, int> colours;
        for (const auto& unit : Match3::UnitsController::Instance()->UnitsOnBoard()) {
            ++colours[unit->GetGlobalUnitIdentity().GetHashCode()];
        }
        ASSERT_FALSE(colours.empty());
        const auto piece = Match3::UnitsController::Instance()->UnitsOnBoard().front();
        TapWorld(piece->node->Position());
        WaitSeconds(0.3f);
        EXPECT_TRUE(piece->HoldsCell()) << "the board takes no taps while it changes";
        WaitUntilTrue("the friend to speak", [] { return Scene::Find("Match3Canvas/Dialog/PopUp")->IsActiveSelf(); });
        WaitSeconds(0.6f);
        WaitUntilTrue("the bubbles", [] { return !Transition()->Bubbles().empty(); });
        std::map<int, int> bubbles;
        for (const auto& bubble : Transition()->Bubbles()) {
            ++bubbles[bubble->Template()->GetUnitIdentity().GetHashCode()];
        }
        EXPECT_EQ(bubbles, colours) << "each piece turns into the main game's piece of its kind";
        EXPECT_TRUE(Match3::UnitsController::Instance()->UnitsOnBoard().empty());
        WaitSeconds(1.2f);
        const float floor = Scene::Find("Transition/Floor")->Position().y;
        for (const auto& bubble : Transition()->Bubbles()) {
            EXPECT_GT(bubble->node->Position().y, floor) << "the bubbles pile up in the frame";
        }
        if (closedAmongTheBubbles) {
            ASSERT_EQ(SceneLoader::ActiveName(), "Match3Opening");
            KillAndRestart();
            WaitUntilTrue("the game to open on a board", [] {
                return SceneLoader::ActiveName() == "Level-1" || SceneLoader::ActiveName() == "Match3Opening";
            });
            EXPECT_EQ(SceneLoader::ActiveName(), "Level-1") << "the opening is over once its board is bubbles";
        }
        WaitForScene("Level-1");
        Restart();
        WaitForScene("Level-1");
    }

    /// Free play after the steps: the bot taps the largest group until the board is won.
    void PlayToTheGoals() {
        for (int taps = 0; taps < 300; ++taps) {
            if (!Game() || Common::Contains(Game()->State(), Common::GameState::Win)) {
                return;
            }
            if (Game()->State() == Common::GameState::Playing && Game()->InputManager()->IsActive()) {
                Ref<Match3::Unit> best;
                for (const auto& unit : Match3::UnitsController::Instance()->UnitsOnBoard()) {
                    if (unit.As<Match3::Booster>()) {
                        best = unit;
                    }
                }
                size_t largest = 0;
                for (const auto& group : Game()->Groups()->ActiveGroups()) {
                    if (!best && group->units.size() > largest) {
                        largest = group->units.size();
                        best = group->units.front();
                    }
                }
                if (best) {
                    TapWorld(best->node->Position());
                }
            }
            WaitSeconds(0.2f);
        }
        FAIL() << "the board was not won";
    }
};

TEST_F(Match3OpeningJourney, TheStepByStepOpeningLetsOnlyTheTargetThroughOnItsThreeBoards) {
    EnterOpening("IntroB");
    auto lit = LitPieces();
    ASSERT_EQ(lit.size(), 2u) << "the pair";
    WaitSeconds(0.5f);
    // The second lit piece is not the target: the step-by-step opening refuses it.
    TapWorld(lit.back()->node->Position());
    WaitSeconds(0.3f);
    EXPECT_TRUE(lit.back()->HoldsCell());
    TapLit(0);
    TouchThroughGoals();
    PlayToTheGoals();

    WaitForBoard(2);
    TapLit(0);
    WaitUntilTrue("the rocket", [] { return CountOf(Match3::BoosterType::HorizontalRocket) == 1; });
    lit = LitPieces();
    ASSERT_EQ(lit.size(), 1u);
    TapWorld(lit.front()->node->Position());
    WaitUntilTrue("the tutorial to end", [] { return !Guide()->IsActive(); });
    PlayToTheGoals();

    WaitForBoard(3);
    PlayCrossSteps(0);
    // The first pop in the bottom row sets the change off, and only once.
    WaitUntilTrue("the bottom row to wait for a pop", [] { return !Transition()->TriggerUnits().empty(); });
    const auto bottom = Transition()->TriggerUnits();
    EXPECT_EQ(std::ssize(bottom), Match3::BoardController::Instance()->ColumnCount());
    EXPECT_FALSE(Transition()->IsRunning());
    Ref<Match3::Unit> target;
    for (const auto& group : Game()->Groups()->ActiveGroups()) {
        for (const auto& unit : group->units) {
            target = !target && std::ranges::find(bottom, unit) != bottom.end() ? unit : target;
        }
    }
    ASSERT_TRUE(target) << "a group in the bottom row";
    TapWorld(target->node->Position());
    WatchTheBoardTurnIntoBubbles();
}

TEST_F(Match3OpeningJourney, AnyLitPieceMayBeTappedInTheOtherOpenings) {
    // Each run taps a different lit piece of every step; the boards hold rockets for each of them to merge with.
    const struct {
        const char* variation;
        size_t choice;
    } cases[] = {{"IntroC", 0}, {"IntroC", 1}, {"IntroC", 2}, {"", 3}};
    for (const auto& [variation, choice] : cases) {
        SCOPED_TRACE(std::string(variation) + " piece " + std::to_string(choice));
        EnterOpening(variation);
        TapLit(choice);
        TouchThroughGoals();
        PlayToTheGoals();
        WaitForBoard(2);
        PlayCrossSteps(choice);
        PlayToTheGoals();
        // The last board has no steps of its own here: a fresh board, with nothing to reach, changes into bubbles
        // at once.
        WaitForBoard(3);
        EXPECT_FALSE(Guide()->IsActive());
        EXPECT_FALSE(Game()->LevelData().HasGoalData());
        EXPECT_FALSE(IsVisible("Match3Canvas/Goals"));
        WatchTheBoardTurnIntoBubbles();
    }
}

TEST_F(Match3OpeningJourney, ItsTitleStandsInTheMiddleOfItsBar) {
    // Within five canvas pixels.
    constexpr float CLOSE_ENOUGH = 0.05f;
    EnterOpening("");
    const Ref<Node> title = WaitFor("Match3Canvas/Top/Title");
    EXPECT_EQ(title->Get<Text>()->GetText(), "First Steps");
    EXPECT_NEAR(title->WorldRect().Center().x, WaitFor("Match3Canvas/Top/Bar")->WorldRect().Center().x, CLOSE_ENOUGH);
}

TEST_F(Match3OpeningJourney, AGameClosedDuringTheOpeningGoesOnWithTheBoardItReached) {
    EnterOpening("");
    TapLit(0);
    TouchThroughGoals();
    PlayToTheGoals();
    // Closed while the won board still celebrates: it stays won.
    WaitSeconds(0.8f);
    ASSERT_EQ(SceneLoader::ActiveName(), "Match3Opening");
    ASSERT_TRUE(Common::Contains(Game()->State(), Common::GameState::Win)) << "still on the won board";
    KillAndRestart();
    WaitForBoard(2);
    const int crossBoard = Game()->LevelIndex();
    KillAndRestart();
    WaitForBoard(2);
    EXPECT_EQ(Game()->LevelIndex(), crossBoard);
    PlayCrossSteps(0);
    PlayToTheGoals();
    WaitForBoard(3);
    Restart();
    WaitForBoard(3);
    WatchTheBoardTurnIntoBubbles(true);
}

TEST_F(Match3OpeningJourney, ATapOnTheBoardWhileTheGoalsShowIsAskedForAndSeenToEndTheirStep) {
    EnterOpening("");
    WaitFor("Match3Canvas/Guide/Message");
    EXPECT_FALSE(IsVisible("Match3Canvas/Guide/Hint")) << "a step that the hand shows asks for its own tap";
    TapLit(0);
    WaitUntilTrue("the goals step", [] { return Scene::Find("Match3Canvas/Guide")->IsActiveSelf(); });
    // The player reads the goals and taps a group on the board, about three seconds after the pop.
    WaitSeconds(2.5f);
    const Ref<SpriteRenderer> shadow = Scene::Find("Shadow")->Get<SpriteRenderer>();
    EXPECT_TRUE(shadow->node->IsActiveInHierarchy() && shadow->Alpha() > 0.5f)
        << "the board is covered while it takes no move";
    EXPECT_EQ(TextOf("Match3Canvas/Guide/Hint"), "Tap to continue") << "the player is told what the touch does";
    const Ref<Match3::Unit> piece = Game()->Groups()->ActiveGroups().front()->units.front();
    Object listener;
    int pops = 0;
    Signals::MiniGames::Match3::Signal::OnAnyUnitPopped.Subscribe(&listener, [&pops](const auto&) { ++pops; });
    TapWorld(piece->node->Position());
    WaitUntilTrue("the tutorial to end", [] { return !Guide()->IsActive(); });
    WaitSeconds(0.5f);
    EXPECT_FALSE(IsVisible("Match3Canvas/Guide"));
    EXPECT_FALSE(IsVisible("Goals/Arrow")) << "nothing points at the goals once their step is over";
    EXPECT_FALSE(shadow->node->IsActiveInHierarchy()) << "the board is uncovered";
    EXPECT_EQ(pops, 0) << "the tap ended the step";
    TapWorld(piece->node->Position());
    WaitSeconds(0.3f);
    EXPECT_GT(pops, 0) << "the next tap is a move";
}

TEST_F(Match3OpeningJourney, ItsFirstPopLeavesTheStartFunnelToTheFirstLevel) {
    EnterOpening("");
    const int consented = QZPlayerPrefs::GetInt(PlayerprefKeys::startFlowStep);
    TapLit(0);
    TouchThroughGoals();
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::startFlowStep), consented)
        << "the first bubble pop is told after the first level has opened, not before";
}

TEST_F(Match3OpeningJourney, TheFirstTapOnTheGroupTheHandShowsIsAMove) {
    // A player who taps the very moment the hand shows on the first board, after a fresh start and after a reopen.
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "fresh");
        if (reopened) {
            Restart();
            WaitForScene("Match3Opening");
        } else {
            EnterOpening("");
        }
        aroundFrame = nullptr;
        WaitUntilTrue("the hand", [] {
            const Ref<GuideHandController>& controller = GuideHandController::Instance();
            const Ref<Node> sprite = controller ? controller->node->Find("Hand") : nullptr;
            return sprite && sprite->IsActiveInHierarchy() && sprite->Get<SpriteRenderer>()->Alpha() > 0.5f &&
                   controller->PointedPosition() && Camera::View().Contains(*controller->PointedPosition());
        });
        const Vec2 pointed = *GuideHandController::Instance()->PointedPosition();
        Object listener;
        int pops = 0;
        Signals::MiniGames::Match3::Signal::OnAnyUnitPopped.Subscribe(&listener, [&pops](const auto&) { ++pops; });
        TapWorld(pointed);
        WaitSeconds(0.5f);
        EXPECT_GT(pops, 0) << "the tap on the group that the hand shows counts";
    }
}

} // namespace

namespace {

/// The arrows that show where a cross rocket clears run out at the board's frame, as its blast does, and do not reach
/// over the friend's message below it.
TEST_F(Match3OpeningJourney, TheCrossRocketsArrowsStayOnTheBoard) {
    EnterOpening("");
    TapLit(0);
    TouchThroughGoals();
    PlayToTheGoals();
    WaitForBoard(2);
    TapLit(0);
    WaitUntilTrue("the rocket", [] { return CountOf(Match3::BoosterType::HorizontalRocket) >= 4; });
    TapLit(0);
    WaitUntilTrue("the merge", [] { return CountOf(Match3::BoosterType::CrossRocket) == 1; });
    LitPieces();
    const Rect frame = WaitFor("Board/Frame")->Get<SpriteRenderer>()->Bounds();
    int arrows = 0;
    for (int frameCount = 0; frameCount < 150; ++frameCount) {
        Step();
        for (const Ref<ParticleSystem>& system : WaitFor("Game/Hints")->GetAllInChildren<ParticleSystem>()) {
            for (const Particle& arrow : system->Particles()) {
                ++arrows;
                const Vec2 at = system->node->TransformPoint(arrow.position);
                EXPECT_TRUE(frame.Contains(at)) << system->node->Name() << " at " << at.x << ", " << at.y;
            }
        }
    }
    EXPECT_GT(arrows, 0);
}

} // namespace
