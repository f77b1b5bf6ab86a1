#pragma once

#include "game/foundation/commands/command_manager.h"
#include "game/ui/panels/panel.h"

/// Short ways onto the main flow of the command queue.
namespace MenuCommands {

/// A command's task that is over when the action returns.
inline Commands::CommandTask Instant(Action action) {
    return [action = std::move(action)] {
        action();
        return Task();
    };
}

/// These wait at the tail, and do not start the queue.
inline void Queue(std::string name, Commands::CommandTask task) {
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(std::move(task), std::move(name)), false,
                                          false);
}
inline void QueuePanel(Ref<Panel> panel, Commands::CommandTask task = {}) {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel, std::move(task)), false, false);
}

/// Waits at the head.
inline void ShowNext(Ref<Panel> panel) {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), false, true);
}

/// Ends the running command, and opens at once.
inline void ShowNow(Ref<Panel> panel) {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), true, true);
}

/// Ends the running command, and waits at the tail.
inline void ShowLast(Ref<Panel> panel, Commands::CommandTask task = {}) {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel, std::move(task)), true, false);
}

} // namespace MenuCommands
