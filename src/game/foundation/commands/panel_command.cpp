#include "game/foundation/commands/commands.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/ui/panels/panel.h"
#include "game/ui/panels/panel_mask.h"

namespace Commands {

PanelCommand::PanelCommand(Ref<Panel> panel, CommandTask task)
    : BaseCommand(std::move(task), "Panel"), panel(std::move(panel)) {}

std::shared_ptr<PanelCommand> PanelCommand::Create(Ref<Panel> panel, CommandTask task) {
    std::shared_ptr<PanelCommand> command(new PanelCommand(panel, std::move(task)));
    panel->SetCommand(command);
    return command;
}

std::string PanelCommand::ToString() const {
    return panel ? panel->node->Name() : BaseCommand::ToString();
}

Task PanelCommand::Execute() {
    isRunning = true;
    isCompleted = false;
    bool isShown = false;
    // A panel that fails to open must not hold up the queue.
    Guarded(this, [&] {
        if (panel && panel->Displayable()) {
            QZDebugger::LogStyled({QZDebugger::YELLOW}, "Execute Command:", ToString());
            panel->Open();
            isShown = true;
        }
    });
    if (!isShown) {
        QZDebugger::LogStyled({QZDebugger::YELLOW}, "Execute Command as Auto Complete:", ToString());
        Complete();
        co_return;
    }
    // A panel that closed while opening has completed already, and nobody would take the mask away.
    if (!IsSubCommand() && isRunning) {
        PanelMask::Open();
    }
    RunTask();
}

void PanelCommand::Complete() {
    // A panel that is closed again after its command ended must not take away the mask of the pop-up that came next.
    if (!IsSubCommand() && !isCompleted) {
        PanelMask::Close();
    }
    BaseCommand::Complete();
}

void PanelCommand::End() {
    panel ? panel->Close() : Complete();
}

} // namespace Commands
