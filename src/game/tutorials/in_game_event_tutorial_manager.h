#pragma once

#include "engine/scene/component.h"
#include "game/event_face/in_game_event_data.h"
#include "game/event_face/in_game_event_tutorial.h"
#include "game/menu/flow/command_template.h"

class Canvas;
class DragStop;
class EventTrigger;
class Image;
class TutorialMessagePanel;

/// Runs the tutorials that introduce the events' first runs in the menu, at most one at a time, and lends its tools to
/// the other tutorials of the menu: a dimming mask, an object lifted over it that answers a tap, the pointing hand and
/// a speech bubble. It lives with the menu; the tutorials are its children.
class InGameEventTutorialManager : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether a first run of that type can wait for its tutorial: until the menu is loaded it can, and then only when
    /// the menu has the tutorial.
    static bool CanIntroduceFirstRunOf(InGameEvents::InGameEventType type);
    /// A template for each tutorial whose event is due for its first run, in the order of checking; the menu chooses.
    std::vector<CommandTemplate> CheckTutorials();
    /// The menu's template for a tutorial whose event is due for its first run. The tutorials that the menu does not
    /// ask for here are offered by their events, at the menu's check of tutorials.
    std::optional<CommandTemplate> TutorialTemplate(const Ref<InGameEventTutorial>& tutorial, CommandTemplateType type);
    /// The tutorial of that kind among the children; empty when there is none.
    Ref<InGameEventTutorial> GetTutorial(InGameEvents::InGameEventType type) const;
    /// Starts the event's first run, with the input off until it is running, and then the tutorial.
    Task StartTutorial(Ref<InGameEventTutorial> tutorial, Ref<InGameEvents::InGameEvent> event,
                       InGameEvents::InGameEventActivationInfo activationInfo);
    void InitializeTutorial(const Ref<InGameEventTutorial>& tutorial);
    bool IsTutorialActiveNow(const Ref<InGameEventTutorial>& tutorial) const;
    /// Ends the present step; after the last one, the tutorial. The callback of what the tutorials highlight.
    void CompleteStep();
    /// Off also takes the mask and the highlight away, and completes the tutorial's command.
    void SetActiveTutorial(bool isActive);

    /// Lifts the target over the mask, and shows the mask. With a callback, a tap on the target calls it.
    void HighlightObject(const Ref<Node>& target, Action callBack, const Ref<InGameEventTutorial>& tutorial = {});
    /// With a callback, a tap on the target calls it when it was made with one finger alone.
    void AddEventTrigger(const Ref<Node>& target, Action callBack);
    void SetActiveMask(bool isActive);
    /// Waits until the target is shown, then puts the bubble above or below it.
    Task SetActiveMessagePanel(bool isActive, Ref<Node> targetPosObject = {}, std::string messageText = "");
    /// Takes away what the last highlight added, and only that.
    void DestroyHighlightComponents();
    /// The hand taps the target until it is stopped. Without `flipX`, it may be turned by `angle` degrees.
    void ClickAnimationOnTarget(const Ref<Node>& target, bool flipX, std::optional<float> angle = {});

    bool isActive = false;
    Ref<InGameEventTutorial> activeTutorial;

protected:
    void OnDisable() override;

private:
    Ref<Image> mask;
    Ref<TutorialMessagePanel> tutorialMessagePanel;
    /// The tutorials that the menu asks for, in the order of asking. Any may be absent.
    Ref<InGameEventTutorial> zudOrivTutorial;
    Ref<InGameEventTutorial> piggyBankTutorial;
    Ref<InGameEventTutorial> payAndProceedTutorial;
    Ref<InGameEventTutorial> strikeCupTutorial;
    Ref<InGameEventTutorial> zorphDuelTutorial;
    Ref<InGameEventTutorial> speedRaceTutorial;
    Ref<InGameEventTutorial> offerHuntTutorial;
    Ref<InGameEventTutorial> firstTryCollectionTutorial;
    Ref<InGameEventTutorial> quickRaceTutorial;
    Ref<InGameEventTutorial> streakRaceTutorial;

    Ref<Canvas> highlightedCanvas;
    Ref<EventTrigger> eventTrigger;
    Ref<DragStop> dragStop;
    std::vector<CommandTemplate> waitingTutorialCommands;
};
