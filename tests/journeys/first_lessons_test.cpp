#include "engine/render/sprite_renderer.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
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
    std::optional<Vec2> ShownHand() const {
        const Ref<Node> hand = FindVisible("GuideHand");
        const Ref<Node> drawn = hand ? hand->Find("Reach/Hand") : nullptr;
        if (!drawn || drawn->Get<SpriteRenderer>()->Alpha() < 0.5f) {
            return std::nullopt;
        }
        return Camera::WorldToScreen(hand->Position());
    }

    /// Waits for the lesson's words and a hand that has come to a new place, and taps under the hand at once; the
    /// tap makes a move.
    void TapWhereTheLessonPoints(const std::string& words) {
        std::optional<Vec2> place;
        WaitUntilTrue("the lesson \"" + words + "\" and its hand", [&] {
            place = ShownHand();
            return place && ShowsText(words) && (!lastPlace || Distance(*place, *lastPlace) > 1);
        });
        lastPlace = place;
        const int before = MovesLeft();
        TapAt(*place);
        WaitUntilTrue("the lesson's tap to make a move", [&] { return MovesLeft() == before - 1; }, 2);
    }

    /// The goals' lesson goes on with a touch anywhere once it asks for one.
    void TouchToGoOn() {
        WaitFor("TutorialPanel/Hint");
        TapAt(Screen::Size() / 2.0f);
        WaitUntilGone("TutorialPanel/Hint");
    }

    void WaitForTheLessonsEnd() {
        WaitUntilTrue("the lessons to end", [] { return !GameManager::Instance()->tutorialManager->isActive; });
    }

    std::optional<Vec2> lastPlace;
};

TEST_F(FirstLessons, EachStepOfTheFirstThreeLevelsTakesTheTapItAsksFor) {
    StartAtLevel(1);
    TapWhereTheLessonPoints("bubbles of one colour");
    TouchToGoOn();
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
