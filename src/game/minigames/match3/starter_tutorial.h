#pragma once

#include "engine/core/named_enum.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/tutorials/queued_tutorial.h"

namespace MiniGames::Match3::StarterTutorial {

/// The steps of one opening board. A step names its pieces by their cells, the target first, or a booster by its
/// identity; the target's pop ends the step.
class Tutorial : public Object, public QueuedTutorial {
public:
    /// False on the last step, which then stays the current one.
    virtual bool NextStep() = 0;
    virtual int GetStepIndex() const = 0;
    virtual void Initialize(Ref<TutorialManager> manager) { tutorialManager = std::move(manager); }
    /// Every step starts from a clean screen.
    virtual void SetStepActive(int step) {}

protected:
    void FocusOnHighlightedUnit(std::string_view message, const std::vector<CellIndex>& cells);
    void FocusOnHighlightedUnit(std::string_view message, const UnitIdentity& identity);
    void FocusOnObjectives(std::string_view message);
    /// The first piece on the board with this identity.
    static Ref<Unit> GetUnit(const UnitIdentity& identity);

    Ref<TutorialManager> tutorialManager;
};

/// A tutorial that goes through the values of an enumeration.
template <class Steps>
class Script : public Tutorial {
public:
    void Initialize(Ref<TutorialManager> manager) override {
        Tutorial::Initialize(std::move(manager));
        step = Steps{};
    }
    bool NextStep() override {
        const bool hasNext = GetStepIndex() + 1 < std::ssize(EnumValues<Steps>());
        if (hasNext) {
            step = static_cast<Steps>(GetStepIndex() + 1);
        }
        return hasNext;
    }
    int GetStepIndex() const override { return static_cast<int>(step); }
    void SetStepActive(int index) override {
        Tutorial::SetStepActive(index);
        Present(static_cast<Steps>(index));
    }

protected:
    virtual void Present(Steps shown) = 0;

private:
    Steps step{};
};

NAMED_ENUM(BubblePopStep, PopBubbles = 0, FocusOnObjectives = 1);
NAMED_ENUM(HorizontalRocketStep, CreateHorizontalRocket = 0, PopHorizontalRocket = 1);
NAMED_ENUM(CrossRocketStep, CreateHorizontalRocket = 0, PopBubbles = 1, WaitForMergingBoosters = 2, PopCrossRocket = 3);

/// The first board: a tap pops a group, and the goals say what the board asks for.
class BubblePopTutorial : public Script<BubblePopStep> {
protected:
    void Present(BubblePopStep shown) override;
};

/// Four of a colour make a rocket, and a tap on it clears its row.
class HorizontalRocketTutorial : public Script<HorizontalRocketStep> {
protected:
    void Present(HorizontalRocketStep shown) override;
};

/// A rocket made beside another merges with it into a cross, which clears its row and its column.
class CrossRocketTutorial : public Script<CrossRocketStep> {
protected:
    void Present(CrossRocketStep shown) override;

private:
    Task MergeBoosters();
};

} // namespace MiniGames::Match3::StarterTutorial
