#pragma once

#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "game/minigames/match3/pieces.h"

#include <memory>
#include <string>
#include <vector>

class SpriteRenderer;

namespace MiniGames::Match3 {

namespace StarterTutorial {
class Tutorial;
}

/// A board cell, by row from the top and column from the left.
struct CellIndex {
    int row = 0;
    int column = 0;
};

class TransitionController;

/// Guides a new player through the opening boards, one script a board, and gates their taps while a step runs. On every
/// board it also points a player who stops tapping at the best move: the strongest booster, else the largest group.
class TutorialManager : public Component {
public:
    void Describe(Fields& fields) override;

    /// The opening's boards are played one after another; this names the one on screen, from 1.
    static inline PerRun<int> openingLevelNumber;
    static constexpr char OPENING_SCENE[] = "Match3Opening";

    /// A new player meets the opening boards before the first level, once: while the first level is still to be
    /// played, the opening has not been seen through and the starter tutorials are on.
    static bool IsOpeningDue();
    /// The opening is over, as soon as its last board is won or has changed into bubbles: from now on the first level
    /// opens at once.
    static void MarkOpeningPlayed();
    /// The board that the opening goes on with, also after the game was closed: 1 until the first is won.
    static int OpeningBoardReached();
    /// The board before this one is won; a game closed from now on opens on this one.
    static void SetOpeningBoardReached(int board);

    /// True on the opening's boards, which each have a script.
    bool IsReadyToShowTutorial() const;
    /// Starts the script of the board on screen, if it has one.
    void CheckTutorial();
    /// The target piece of the step has popped (or a step without one is over).
    void CompleteStep(const Ref<Unit>& unit);
    /// Takes the step off the screen as soon as the player has acted.
    void NextStep();
    /// Lifts the pieces of these cells above the shadow and points at the first, whose pop ends the step.
    void HighlightUnit(const std::vector<CellIndex>& cells);
    /// Shows a step's message without covering the board.
    void ShowMessage(std::string_view message);
    /// Draws the eye to the step's target with the named effect of the tutorials, until the step ends.
    void ShowParticle(std::string_view particleName);
    /// A tap anywhere ends the step.
    void CompleteStepOnNextTouch();

    bool IsActive() const { return isActive; }
    /// Which pieces may be tapped while a guided step runs.
    bool CheckIfUnitIsHighlighted(const Ref<Unit>& unit) const;
    /// "IntroB" lets only the first lit piece through; "IntroC" and any other variation let any lit piece through.
    static bool IsTapAllowed(const std::string& variation, const std::vector<Ref<Unit>>& highlighted,
                             const Ref<Unit>& unit);
    void ShowHighlightUnits();
    void HideHighlightUnits();
    const std::vector<Ref<HighlightMask>>& ActiveMasks() const { return activeHighlightMasks; }
    const std::string& IntroVariation() const { return introVariation; }

    std::vector<Ref<Unit>> highlightedUnits;
    /// Steps only ask for the tap, without a message.
    bool onlyClickSteps = false;

protected:
    void OnDestroy() override;

private:
    void SetActiveTutorial(bool isRunning);
    Task PresentFirstStep(int delayMilliseconds);
    Task PresentNextStep();
    void CheckTransition();
    void SetShadow(float opacity);
    void SetBoardInput(bool isActive);

    Ref<Node> light;
    /// The board's frame, which hints stay inside.
    Ref<SpriteRenderer> frame;
    Ref<Node> particle;
    Ref<SpriteRenderer> shadow;
    Ref<TransitionController> transitionController;
    std::vector<Ref<HighlightMask>> activeHighlightMasks;
    std::shared_ptr<StarterTutorial::Tutorial> activeTutorial;
    std::string introVariation;
    bool isActive = false;
};

} // namespace MiniGames::Match3
