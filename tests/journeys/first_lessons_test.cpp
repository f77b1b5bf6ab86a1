#include "engine/render/sprite_renderer.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/tutorials/starter/tutorial_manager.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

namespace {

/// A new player who knows only what the screen shows: each lesson is tapped where its hand shows, in the frame its
/// words and its hand are up, as a quick player does, and never by a bot's move.
class FirstLessons : public Journey {
protected:
    static int MovesLeft() { return InputManager::Instance()->GetMovesLeft(); }

    /// The hand's place on the screen, as the tree gives it, while it shows.
    static std::optional<Vec2> ShownHand() {
        const Ref<GuideHandController>& hand = GuideHandController::Instance();
        const Ref<Node> drawn = hand ? hand->node->Find("Reach/Hand") : nullptr;
        if (!drawn || !drawn->IsActiveInHierarchy() || drawn->Get<SpriteRenderer>()->Alpha() < 0.5f) {
            return std::nullopt;
        }
        return Camera::WorldToScreen(hand->node->Position());
    }

    /// Waits for the lesson's words and a hand that has come to a new place, and taps under the hand at once: the
    /// lesson goes on.
    void TapWhereTheLessonPoints(const std::string& words) {
        std::optional<Vec2> place;
        WaitUntilTrue("the lesson \"" + words + "\" and its hand", [&] {
            place = ShownHand();
            return place && ShowsText(words) && (!lastPlace || Distance(*place, *lastPlace) > 1);
        });
        lastPlace = place;
        TapAt(*place);
        WaitUntilTrue("the lesson \"" + words + "\" to take the tap", [&] { return !ShowsText(words); }, 2);
    }

    /// A lesson on the goals goes on with a touch anywhere once it asks for one.
    void TouchToGoOn(const std::string& hint) {
        WaitFor(hint);
        TapAt(Screen::Size() / 2.0f);
        WaitUntilTrue("the touch to go on", [&] { return !IsVisible(hint); }, 2);
    }

    static Ref<MiniGames::Match3::GameManager> Board() { return MiniGames::Match3::GameManager::Instance(); }

    /// Free play on an opening board: the player taps a rocket where there is one, else the largest group, until
    /// the board is cleared.
    void ClearTheBoard() {
        using namespace MiniGames;
        for (int taps = 0; taps < 100; ++taps) {
            if (!Board() || Common::Contains(Board()->State(), Common::GameState::Win)) {
                return;
            }
            if (Board()->State() == Common::GameState::Playing && Board()->InputManager()->IsActive()) {
                Ref<Match3::Unit> best;
                for (const auto& unit : Match3::UnitsController::Instance()->UnitsOnBoard()) {
                    best = unit.As<Match3::Booster>() ? unit : best;
                }
                size_t largest = 0;
                for (const auto& group : Board()->Groups()->ActiveGroups()) {
                    if (!best && group->units.size() > largest) {
                        largest = group->units.size();
                        best = group->units.front();
                    }
                }
                if (best) {
                    TapAt(Camera::WorldToScreen(best->node->Position()));
                }
            }
            WaitSeconds(0.3f);
        }
        FAIL() << "the board was not cleared";
    }

    void WaitForTheLessonsEnd() {
        WaitUntilTrue("the lessons to end", [] { return !GameManager::Instance()->tutorialManager->isActive; });
    }

    std::optional<Vec2> lastPlace;
};

TEST_F(FirstLessons, EachStepOfTheOpeningAndOfTheFirstThreeLevelsTakesTheTapItAsksFor) {
    Options options;
    options.ShowAllThatAPlayerMeets();
    Launch(options);
    Tap("Accept");
    TapWhereTheLessonPoints("beside the crates");
    TouchToGoOn("Match3Canvas/Guide/Hint");
    ClearTheBoard();
    TapWhereTheLessonPoints("to make a rocket");
    TapWhereTheLessonPoints("two rockets touch");
    TapWhereTheLessonPoints("clear a row and a column");
    ClearTheBoard();
    WaitForScene("Level-1");

    TapWhereTheLessonPoints("bubbles of one colour");
    TouchToGoOn("TutorialPanel/Hint");
    TapWhereTheLessonPoints("bubbles to make a");
    TapWhereTheLessonPoints("to clear a whole row");
    WaitForTheLessonsEnd();

    WinLevel();
    WaitForScene("Level-2");
    TapWhereTheLessonPoints("bubbles to make a");
    TapWhereTheLessonPoints("two rockets");
    TapWhereTheLessonPoints("clear a row and a column");
    WaitForTheLessonsEnd();

    WinLevel();
    WaitForScene("Level-3");
    TapWhereTheLessonPoints("something bigger");
    TapWhereTheLessonPoints("blast everything around it");
    WaitForTheLessonsEnd();
}

} // namespace
