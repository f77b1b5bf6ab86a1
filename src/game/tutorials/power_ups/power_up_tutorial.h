#pragma once

#include "engine/scene/component.h"
#include "game/tutorials/queued_tutorial.h"
#include "game/ui/messages/alignable_message_panel.h"

class PowerUp;
class Unit;

namespace PowerUpTutorials {

/// Teaches a power-up on every attempt at the level that unlocks it, where it is free: the player taps its button, then
/// the piece that the hand points at.
class PowerUpTutorial : public Component, public QueuedTutorial {
public:
    void Describe(Fields& fields) override;

    /// Also forgets the last run.
    bool IsReadyToActivation();
    void Activate();
    bool IsInUse() const { return isActive && IsTargetLevel(); }

    Ref<PowerUp> powerUp;
    int targetLevel = 0;
    bool isActive = false;

protected:
    using Position = AlignableMessagePanel::Position;

    /// All between the tap on the button and the last message.
    virtual Task ExecuteTutorialProcess(CancellationToken cancellation) = 0;

    /// Dims all but these pieces, and makes one of them the power-up's only target.
    static void Spotlight(const Ref<Unit>& target, const std::vector<Ref<Unit>>& lit);
    static void PointAtPiece(Vec2 position);
    /// Shows the message of this name among the power-up's phrases, above or below a point of the world.
    void ShowTutorialPanel(std::string_view message, Vec2 target, Position position) const;
    static void CloseTutorialPanel();
    /// Ends with the message closed, as the power-up goes off.
    Task WaitForCast(CancellationToken cancellation);
    void StepComplete();
    Task WaitForStep(int awaited, CancellationToken cancellation);
    static Vec2 ZoneCenter();

    static constexpr int BUTTON_TAPPED = 1;
    static constexpr int TARGET_POPPED = 2;

private:
    bool IsTargetLevel() const;
    Task Run(CancellationToken cancellation);
    Task Teach(CancellationToken cancellation);
    Task ClickPowerUpButton(CancellationToken cancellation);
    void SetButtonLesson(bool isOn);
    void OnButtonTapped();
    void CompleteTutorial();
    void Abandon();

    int step = 0;
};

/// Aims at the first wood of the level, which must have one life.
class StrikeTutorial : public PowerUpTutorial {
protected:
    explicit StrikeTutorial(int millisecondsAfterStrike) : millisecondsAfterStrike(millisecondsAfterStrike) {}

private:
    Task ExecuteTutorialProcess(CancellationToken cancellation) override;

    const int millisecondsAfterStrike;
};

class PopOnePowerUpTutorial : public StrikeTutorial {
public:
    PopOnePowerUpTutorial() : StrikeTutorial(600) {}
};

class PopAreaPowerUpTutorial : public StrikeTutorial {
public:
    PopAreaPowerUpTutorial() : StrikeTutorial(500) {}
};

/// Shuffles, and then pops the blue group that this has gathered. In a level of two zones that pop must open the
/// second.
class ShufflePowerUpTutorial : public PowerUpTutorial {
private:
    Task ExecuteTutorialProcess(CancellationToken cancellation) override;
    /// The nearest to the zone's centre that can be popped; empty when there is none.
    static Ref<Unit> FindBlueGroup();
    void PointAndTell(Vec2 target, std::string_view message) const;
};

} // namespace PowerUpTutorials
