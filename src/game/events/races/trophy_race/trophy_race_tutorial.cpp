/*
 * Runs each step after the base class has made it active, and takes its message from the race's UI
 * controller, so the words follow the race's style.
 */
#include "game/events/races/trophy_race/trophy_race_tutorial.h"

#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"

REGISTER_TYPE(TrophyRaceTutorial);

void TrophyRaceTutorial::SetStepActive(int stepIndex) {
    InGameEventTutorial::SetStepActive(stepIndex);
    switch (static_cast<TrophyRaceTutorialStep>(stepIndex)) {
    case TrophyRaceTutorialStep::ClickOnEventPin:
        ClickOnEventPin(false);
        break;
    // Mask and message panel go down first, then the step completes itself without waiting for a
    // tap.
    case TrophyRaceTutorialStep::ActivateTrophyRace:
        tutorialManager->SetActiveMask(false);
        tutorialManager->SetActiveMessagePanel(false);
        tutorialManager->CompleteStep();
        break;
    }
}

std::string TrophyRaceTutorial::GetTutorialMessage() const {
    const Ref<InGameEvents::InGameEventUIController> controller = UIController();
    return controller ? controller->GetTutorialMessage() : "";
}
