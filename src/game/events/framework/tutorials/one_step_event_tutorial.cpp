/*
 * Opens the event's panel and completes the tutorial step within the same call, so the step does
 * not wait for a tap.
 */
#include "game/events/framework/tutorials/one_step_event_tutorial.h"

#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"

void OneStepEventTutorial::SetStepActive(int stepIndex) {
    InGameEventTutorial::SetStepActive(stepIndex);
    if (static_cast<OneStepTutorialStep>(stepIndex) != OneStepTutorialStep::OpenPanel) {
        return;
    }
    if (const Ref<Panel> panel = TutorialPanel()) {
        MenuCommands::ShowNow(panel);
    }
    // Reached without a panel too: an event that has no UI controller still ends its step.
    tutorialManager->CompleteStep();
}

Ref<Panel> OneStepEventTutorial::TutorialPanel() const {
    const Ref<InGameEvents::InGameEventUIController> controller = UIController();
    return controller ? Ref<Panel>(controller->EventPanel()) : nullptr;
}
