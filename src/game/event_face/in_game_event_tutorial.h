#pragma once

#include "engine/core/date_time.h"
#include "engine/core/named_enum.h"
#include "engine/scene/component.h"
#include "game/event_face/in_game_event_type.h"
#include "game/foundation/commands/commands.h"

class InGameEventTutorialManager;

namespace InGameEvents {
class InGameEvent;
class InGameEventUIController;
} // namespace InGameEvents

/// Introduces an event's first run in the menu, as a small machine of steps. Each step starts through `SetStepActive`
/// and ends through the manager's `CompleteStep`; after the last one the manager completes the tutorial's command.
class InGameEventTutorial : public Component, public ITutorial {
public:
    void Describe(Fields& fields) override;

    /// While the event is registered, and has no time limit or enough time left for its introduction.
    bool Displayable() override { return IsRemainingTimeLongEnoughToActivate(); }
    bool IsRemainingTimeLongEnoughToActivate() const;
    void SetCommand(std::shared_ptr<Commands::TutorialCommand> value) override { command = std::move(value); }
    void CompleteCommand() override;

    /// Moves on, unless this is the last step.
    virtual bool NextStep() = 0;
    virtual int GetStepIndex() const = 0;
    /// Back to the first step.
    virtual void Initialize() = 0;
    virtual InGameEvents::InGameEventType GetEventType() const = 0;
    /// The base takes the last highlight away, with its bubble.
    virtual void SetStepActive(int step);
    /// The words that the bubble shows beside what the tutorial lifts over the mask; by default there is no bubble.
    virtual std::optional<std::string> HighlightMessage() const { return std::nullopt; }
    /// The part of the event's button at which the hand taps; by default the whole button. A wide button whose label
    /// fills its middle names a part beside the label, so that the hand leaves the label to be read.
    virtual Ref<Node> PointedPart(const Ref<Node>& button) const { return button; }

    void SetEventFinishDate(DateTime date) { eventFinishDate = date; }
    /// Lifts the event's menu button over the mask and points at it; a tap on it completes the step, and does what the
    /// button does as well. The menu turns to the button's page first when another shows.
    Task ClickOnEventPin(bool flipX);

    /// Empty when the event is not registered, or outside the menu.
    Ref<InGameEvents::InGameEvent> Event() const;
    Ref<InGameEvents::InGameEventUIController> UIController() const;

    /// The end of the activation that made the tutorial due.
    DateTime eventFinishDate;
    Ref<InGameEventTutorialManager> tutorialManager;
    /// The event's button in the menu. Unless the scene sets one, it is the button of the event's controller.
    Ref<Node> eventPinButton;
    int maxStepIndex = 0;

protected:
    Ref<Node> EventPinButton() const;

    std::shared_ptr<Commands::TutorialCommand> command;

private:
    /// Ends the tutorial when the button that the step points at leaves the menu before it is tapped.
    Task EndWithTheButton(Ref<Node> button, int pointingStep);
};

/// The step machine of a tutorial whose steps are the values of `Step`, from 0 up.
template <class Step>
class SteppedEventTutorial : public InGameEventTutorial {
public:
    int GetStepIndex() const override { return static_cast<int>(step); }

    void Initialize() override {
        step = Step{};
        maxStepIndex = static_cast<int>(EnumValues<Step>().size());
    }

    bool NextStep() override {
        const int index = GetStepIndex();
        if (index >= maxStepIndex - 1) {
            return false;
        }
        step = static_cast<Step>(index + 1);
        return true;
    }

    Step step{};
};
