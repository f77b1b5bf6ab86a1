/*
 * Opens an event's panel as soon as the tutorial's step becomes active, and completes that step
 * within the same call. The tutorial manager calls SetStepActive, TutorialPanel finds the panel
 * through the event's UI controller, and control goes straight back to the manager's CompleteStep.
 */
#include "game/tutorials/events/one_step_event_tutorials.h"

#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"

REGISTER_TYPE(ZorphDuelTutorial);
REGISTER_TYPE(FirstTryCollectionTutorial);
REGISTER_TYPE(OfferHuntTutorial);
REGISTER_TYPE(PiggyBankTutorial);
REGISTER_TYPE(PayAndProceedTutorial);
REGISTER_TYPE(QuickRaceTutorial);
REGISTER_TYPE(SpeedRaceTutorial);
REGISTER_TYPE(StreakRaceTutorial);
REGISTER_TYPE(StrikeCupTutorial);
REGISTER_TYPE(CollectAndWinTutorial);
REGISTER_TYPE(JigsawPuzzleTutorial);

void OneStepEventTutorial::SetStepActive(int stepIndex) {
    InGameEventTutorial::SetStepActive(stepIndex);
    if (static_cast<OneStepTutorialStep>(stepIndex) != OneStepTutorialStep::OpenPanel) {
        return;
    }
    // A missing controller or panel skips the opening but not the completion below, so the
    // tutorial can't get stuck on a step with nothing to show.
    if (const Ref<Panel> panel = TutorialPanel()) {
        MenuCommands::ShowNow(panel);
    }
    tutorialManager->CompleteStep();
}

Ref<Panel> OneStepEventTutorial::TutorialPanel() const {
    const Ref<InGameEvents::InGameEventUIController> controller = UIController();
    return controller ? Ref<Panel>(controller->EventPanel()) : nullptr;
}

Ref<Panel> PayAndProceedTutorial::TutorialPanel() const {
    const Ref<InGameEvents::InGameEventUIController> controller = UIController();
    // The same lookup as in the base, but for the full-screen panel instead of the pop-up.
    return controller ? Ref<Panel>(controller->EventFullScreenPanel()) : nullptr;
}
