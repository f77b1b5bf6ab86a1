#pragma once

#include "engine/core/per_run.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"

class Canvas;
class HighlightSystem;
class Unit;

namespace StarterTutorial {

class Tutorial;

/// Leads the player through the first three levels, on every attempt. It picks the level's script and runs it step by
/// step, while the rest of the level's opening waits in the command queue.
class TutorialManager : public Component {
public:
    void Describe(Fields& fields) override;

    /// Queues the tutorial of the level that is starting, if it has one.
    void CheckTutorial();
    /// Ends the step, and after a pause presents the next.
    void CompleteStep();
    void CompleteStepAfterPopOf(const Ref<Unit>& unit);
    /// Takes the step off the screen as soon as the player has acted.
    void NextStep();

    void SetText(std::string_view message);
    /// Dims the board around a piece's group and points at it. Its pop ends the step.
    void HighlightUnit(int highlightUnitIndex);
    /// Lifts the goals over the input disabler.
    void HighlightGoals();
    void DestroyHighlightCanvas();
    void SetActiveTargetArrow(bool isShown);
    /// Plays a prefab of the folder tutorials/ for the rest of the step.
    void ShowParticle(int highlightUnitIndex, std::string_view particleName);
    void ShowParticle(Vec2 targetPos, std::string_view particleName);

    /// While on, no tutorial starts.
    static inline PerRun<bool> isDebugMode;

    bool isActive = false;
    /// Leaves out the messages and the step about the goals.
    bool onlyClickSteps = false;
    /// The tutorial panel hands it over when it is made.
    Ref<Node> targetArrow;

private:
    void SetActiveTutorial(bool isRunning);
    void QueueScript();
    Task PresentFirstStep();
    Task PresentNextStep();
    Task EndWithLevel();

    Ref<HighlightSystem> highlightSystem;
    Ref<Node> goalsUI;
    Ref<Node> targetArrowPosition;

    std::shared_ptr<Tutorial> activeTutorial;
    CancellationToken thisLevel;
    Ref<Canvas> highlightedCanvas;
    Ref<Node> particle;
};

} // namespace StarterTutorial
