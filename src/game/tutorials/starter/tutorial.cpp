/*
 * Builds the kinds of step that the starter scripts are made of: pop a piece, look at the goals,
 * or wait for a merge. Each kind sets the input and the highlight, and arranges for the manager's
 * CompleteStep to be called when the player or the board has done its part. With onlyClickSteps
 * on, messages are left out and the goals step completes at once.
 */
#include "game/tutorials/starter/tutorial.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/panels/tutorial_panel.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/tutorials/starter/tutorial_manager.h"
#include "game/tutorials/tutorial_look.h"

using TutorialLook::Hud;

namespace StarterTutorial {

namespace {

/// So that a player who taps on without looking does not miss the goals.
constexpr float GOALS_READING_SECONDS = 1;

} // namespace

// The argument is not used: the report names the script's current step, so the script must have
// moved on before this is called. The goals' canvas from an earlier step is removed first.
void Tutorial::SetStepActive(int) {
    tutorialManager->DestroyHighlightCanvas();
    EventLogger::LogStartedTutorialStep(name, GetStepString());
}

void Tutorial::FocusOnHighlightedUnit(int highlightUnitIndex, std::string_view message) {
    CommonSignals::SetInputState(false);
    tutorialManager->HighlightUnit(highlightUnitIndex);
    if (tutorialManager->onlyClickSteps) {
        // No message panel is opened in this mode, so input is switched on here.
        InputManager::Instance()->SetAllInputActive(true);
    } else {
        ShowMessage(message);
    }
}

void Tutorial::FocusOnObjectives(std::string_view message) {
    // The callbacks below capture this local, not the tutorial itself.
    const Ref<TutorialManager> manager = tutorialManager;
    if (manager->onlyClickSteps) {
        manager->CompleteStep();
        return;
    }
    manager->HighlightGoals();
    // The blocker goes up before a tap is accepted. In the new layout taps do nothing for the
    // first second, counted in unscaled time; in the old one a tap counts right away.
    Hud()->SetActiveInputDisabler(true);
    const auto acceptTap = [manager] { Hud()->SetInputDisablerEvent([manager] { manager->CompleteStep(); }); };
    if (RemoteDataController::Instance()->isNewTutorialUIActive) {
        Tween::DelayedCall(this, GOALS_READING_SECONDS, acceptTap).Unscaled();
        // The words that ask for the touch come up when it counts, not while it would be lost.
        Hud()->TutorialPanel()->ActivateTapToContinueText(GOALS_READING_SECONDS);
    } else {
        acceptTap();
    }
    // The arrow is brought in by the panel command's callback, not when the step is set up.
    ShowMessage(message, [manager] {
        manager->SetActiveTargetArrow(true);
        return Task();
    });
}

// Looks at the piece now at the index. If it is already the merged booster the step is over;
// otherwise it is one of the boosters still to be merged, and its pop ends the step.
void Tutorial::WaitForMergingBoosters(int highlightUnitIndex, BoosterType merged) {
    InputManager::Instance()->SetAllInputActive(false);
    const Ref<Unit> unit = UnitsController::Instance()->allActiveUnits.at(highlightUnitIndex);
    // The merge may have been quicker than the pause between two steps.
    if (const Ref<Booster> booster = unit.As<Booster>(); booster && booster->boosterType == merged) {
        tutorialManager->CompleteStep();
    } else {
        tutorialManager->CompleteStepAfterPopOf(unit);
    }
}

void Tutorial::ShowMessage(std::string_view message, Commands::CommandTask onOpen) {
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(Hud()->TutorialPanel(), std::move(onOpen)),
                                         true, false);
    tutorialManager->SetText(message);
}

// The new layout has its own phrases under the same key with "v2" added:
// "Tutorials/Starter/CreateBomb/Step1" becomes "Tutorials/Starter/CreateBomb/Step1v2".
std::string Tutorial::GetLocalizedMessage(const std::string& key) {
    const bool isStressed = RemoteDataController::Instance()->isNewTutorialUIActive;
    return isStressed ? TutorialLook::StressedPhrase(key + "v2") : Phrases::Get(key);
}

} // namespace StarterTutorial
