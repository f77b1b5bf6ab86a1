#include "game/daily/quests/quest_ui_controllers.h"

#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/quests/quests_panel.h"
#include "game/foundation/commands/command_manager.h"

REGISTER_TYPE(Quests::QuestUIController);

namespace Quests {

namespace {

/// The panel, when the menu has made it.
Ref<QuestsPanel> ShownPanel() {
    const auto& system = QuestSystem::Instance();
    const auto& ui = system ? system->QuestSystemUIController() : nullptr;
    return ui ? ui->QuestsPanel() : nullptr;
}

} // namespace

void QuestUIController::Describe(Fields& fields) {
    fields("type", type);
}

void QuestUIController::OnEnable() {
    if (const auto& system = QuestSystem::Instance()) {
        system->GetQuestController(type).SetUIController(this);
    }
}

void QuestUIController::CheckQuestContainersStates(std::optional<QuestDifficulty> difficulty) {
    const Ref<QuestsPanel> panel = ShownPanel();
    if (panel && panel->IsActiveInHierarchy() && panel->ActiveQuestTab() == type) {
        panel->CheckContainers(difficulty);
    }
}

void QuestUIController::OnQuestUpdated(Quest&) {
    const Ref<QuestsPanel> panel = ShownPanel();
    if (panel && panel->IsActiveInHierarchy() && panel->ActiveQuestTab() == type) {
        panel->RefreshSelectedTab();
    }
}

void QuestUIController::PushQuestsPanel() {
    const Ref<QuestsPanel> panel = ShownPanel();
    if (!panel) {
        return;
    }
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel,
                                                                         [panel] {
                                                                             if (panel) {
                                                                                 panel->OnPanelOpened();
                                                                             }
                                                                             return Task();
                                                                         }),
                                          false, true);
}

} // namespace Quests
