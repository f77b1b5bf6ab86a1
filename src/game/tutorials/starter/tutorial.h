#pragma once

#include "engine/core/named_enum.h"
#include "game/tutorials/queued_tutorial.h"

enum class BoosterType;

namespace StarterTutorial {

class TutorialManager;

/// The steps of one attempt at a starter level. A step names its piece by its place among the active units when the
/// step begins: boosters come first, the newest in front, then the placed pieces in the order of the level's file.
class Tutorial : public Object, public QueuedTutorial {
public:
    /// False on the last step, which then stays the current one.
    virtual bool NextStep() = 0;
    virtual int GetStepIndex() const = 0;
    virtual std::string GetStepString() const = 0;
    virtual void Initialize(Ref<TutorialManager> manager) { tutorialManager = std::move(manager); }
    virtual void SetStepActive(int step);

    /// What the reports call it.
    const std::string name;

protected:
    explicit Tutorial(std::string name) : name(std::move(name)) {}

    /// A step that ends when the piece has popped. Only its group takes a tap.
    void FocusOnHighlightedUnit(int highlightUnitIndex, std::string_view message);
    /// A step that shows the goals, and ends with a tap anywhere.
    void FocusOnObjectives(std::string_view message);
    /// A step without input, which ends when the booster has become part of the merged one.
    void WaitForMergingBoosters(int highlightUnitIndex, BoosterType merged);
    static std::string GetLocalizedMessage(const std::string& key);

    Ref<TutorialManager> tutorialManager;
    /// How many steps the script has; none until it is initialised.
    int maxStepIndex = 0;

private:
    void ShowMessage(std::string_view message, Commands::CommandTask onOpen = {});
};

/// A tutorial that goes through the values of an enumeration.
template <class Steps>
class Script : public Tutorial {
public:
    using Step = Steps;

    /// Starts again from the first step.
    void Initialize(Ref<TutorialManager> manager) override {
        Tutorial::Initialize(std::move(manager));
        step = Step{};
        maxStepIndex = static_cast<int>(EnumValues<Step>().size());
    }

    bool NextStep() override {
        const bool hasNext = GetStepIndex() < maxStepIndex - 1;
        if (hasNext) {
            step = static_cast<Step>(GetStepIndex() + 1);
        }
        return hasNext;
    }

    int GetStepIndex() const override { return static_cast<int>(step); }
    std::string GetStepString() const override { return EnumName(step); }

    void SetStepActive(int index) override {
        Tutorial::SetStepActive(index);
        Present(static_cast<Step>(index));
    }

protected:
    using Tutorial::Tutorial;

    virtual void Present(Step shown) = 0;

private:
    Step step{};
};

} // namespace StarterTutorial
