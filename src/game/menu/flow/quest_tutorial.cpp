/*
 * Puts the quests panel and the daily quests' info panel on screen through the command queues.
 * IsReady holds the tutorial back by level and by the state of the daily quests, while Activate
 * runs its single step. That step locks input before it queues the panels, and the info panel's
 * callback releases it. The tutorial's own command is completed as soon as the panels are queued,
 * or at once when there is no quest UI.
 */
#include "game/menu/flow/quest_tutorial.h"

#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/quests/quests_panel.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"

REGISTER_TYPE(Menu::Tutorials::QuestTutorial);

namespace Menu::Tutorials {

void QuestTutorial::CompleteCommand() {
    if (command) {
        command->Complete();
    }
}

bool QuestTutorial::IsReady() {
    const auto& system = QuestSystem::Instance();
    // With a requiredLevelIndex of 10, a levelIndex of 9 is too early and 10 is enough.
    if (!system || UserDataController::Instance()->levelIndex < system->requiredLevelIndex) {
        return false;
    }
    const auto& daily = system->DailyQuestsController().Group();
    // A missing daily group counts as due; an existing one blocks the tutorial only while it is
    // Active.
    return !daily || daily->systemState != SystemState::Active;
}

void QuestTutorial::SetStepActive(Step step) {
    if (step != Step::OpenPanel) {
        return;
    }
    const auto& ui = QuestSystem::Instance()->QuestSystemUIController();
    // The command is completed even though nothing was shown, so that the tutorial does not stay
    // open for want of a UI. This comes before the input lock, which would otherwise have no
    // callback to lift it.
    if (!ui) {
        CompleteCommand();
        return;
    }
    CommonSignals::SetInputState(false);
    const Ref<Quests::QuestsPanel> panel = ui->QuestsPanel();
    const Ref<Quests::QuestInfoPanel> info = ui->QuestInfoPanel();
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), true, true);
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(info,
                                                                        [panel, info] {
                                                                            // The callback holds its own references to both
                                                                            // panels, so it does not depend on the locals of
                                                                            // SetStepActive.
                                                                            info->Initialize(
                                                                                Quests::QuestControllerType::Daily);
                                                                            if (panel) {
                                                                                panel->OnPanelOpened();
                                                                                panel->node->SetSiblingIndex(0);
                                                                            }
                                                                            // This undoes the lock taken in SetStepActive, so
                                                                            // each path through the callback has to reach it.
                                                                            CommonSignals::SetInputState(true);
                                                                            return Task();
                                                                        }),
                                         true, true);
    ui->BringQuestsPanelToFrontAfterwards();
    CompleteCommand();
}

} // namespace Menu::Tutorials
