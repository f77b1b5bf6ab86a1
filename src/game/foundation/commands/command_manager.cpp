/*
 * Keeps panels, tutorials and waits in two queues and decides which command is current. A push
 * subscribes the queue to the command's OnCompleted signal; when that fires, the current command
 * is withdrawn and Next picks and executes the following one, so the chain drives itself once
 * started. The shared state is the two flows, the current command and the mute flag, held for one
 * run of the game. Most entry points return at once when IsRunning is false.
 */
#include "game/foundation/commands/command_manager.h"

#include "engine/core/per_run.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/signals.h"
#include "game/startup/force_update.h"

#include <deque>

using namespace Commands;

namespace CommandManager {

namespace {

using Flow = std::deque<Command>;

template <class... Parts>
void Trace(const Parts&... parts) {
    QZDebugger::LogStyled({QZDebugger::YELLOW}, parts...);
}

std::string NameOf(const Command& command) {
    return command ? command->ToString() : " Null!";
}

bool RemoveFirst(Flow& flow, const Command& command) {
    const auto place = std::ranges::find(flow, command);
    const bool isFound = place != flow.end();
    if (isFound) {
        flow.erase(place);
    }
    return isFound;
}

struct Queue : Object {
    void Insert(Flow& flow, FlowType flowType, const Command& command, bool prepend) {
        command->flowType = flowType;
        flow.insert(prepend ? flow.begin() : flow.end(), command);
        command->OnCompleted.Subscribe(this, &Queue::RemoveCommand);
    }

    void Withdraw(const Command& command) {
        // Without this, ending a withdrawn command later would still reach RemoveCommand and take
        // out whichever command is current by then.
        command->OnCompleted.Unsubscribe(this, &Queue::RemoveCommand);
        if (!RemoveFirst(subFlow, command)) {
            RemoveFirst(mainFlow, command);
        }
    }

    /// The completion handler. It acts on the current command, whichever one has completed: panels that hand over to
    /// another panel rely on that.
    void RemoveCommand() {
        if (!IsRunning()) {
            return;
        }
        Trace("Remove Current Command:", NameOf(current));
        if (current) {
            Withdraw(current);
            Next();
        }
    }

    void SetCurrentCommand() {
        if (!subFlow.empty()) {
            current = subFlow.front();
            return;
        }
        // A running main command keeps its turn even if another was prepended before it. The
        // search goes from the back, so with A running, B waiting and C running, C becomes
        // current. With none running, the front one is next.
        const auto running =
            std::find_if(mainFlow.rbegin(), mainFlow.rend(), [](const Command& command) { return command->isRunning; });
        current = running != mainFlow.rend() ? *running : mainFlow.empty() ? nullptr : mainFlow.front();
    }

    bool Holds(const Command& command) const {
        return std::ranges::count(subFlow, command) + std::ranges::count(mainFlow, command) > 0;
    }

    Flow mainFlow;
    Flow subFlow;
    Command current;
    bool isMuted = false;
};

PerRun<Queue> queue;

void RemoveOlderCommandOfPanel(const PanelCommand& newer) {
    // This runs before the new command is inserted, so it cannot find the new command itself.
    const auto older = std::ranges::find_if(queue->mainFlow, [&newer](const Command& command) {
        const auto* panelCommand = dynamic_cast<const PanelCommand*>(command.get());
        return panelCommand && panelCommand->panel == newer.panel;
    });
    if (older != queue->mainFlow.end()) {
        QZDebugger::LogStyled({QZDebugger::MAGENTA}, "REMOVE PANEL COMMAND MANUALLY...");
        queue->mainFlow.erase(older);
    }
}

} // namespace

void PushCommandInMainFlow(Command command, bool interrupt, bool prepend) {
    if (!IsRunning()) {
        return;
    }
    Trace("Command:", command->ToString(), "is pushed as interrupt:", interrupt, "- prepend:", prepend);
    if (const auto* panelCommand = dynamic_cast<const PanelCommand*>(command.get())) {
        RemoveOlderCommandOfPanel(*panelCommand);
    }
    queue->Insert(queue->mainFlow, FlowType::Main, command, prepend);
    if (interrupt) {
        // Ending the running command raises its completion signal, and the handler already calls
        // Next. A direct call is needed only when nothing is running.
        IsCurrentCommandRunning() ? CompleteCurrentCommand() : Next();
    }
}

void PushCommandInSubFlow(Command command, bool interrupt, bool prepend) {
    if (!IsRunning()) {
        return;
    }
    queue->Insert(queue->subFlow, FlowType::Sub, command, prepend);
    if (interrupt) {
        // A running main command is not ended. Next makes the sub command current, and the main
        // one stays in its flow, still marked as running.
        IsCurrentCommandRunning() && Current()->IsSubCommand() ? CompleteCurrentCommand() : Next();
    }
}

void Next() {
    if (!IsRunning()) {
        return;
    }
    queue->SetCurrentCommand();
    // The local copy keeps the command alive while it executes, even if it completes at once and
    // leaves the queue. One that is already running, such as a main command uncovered when the sub
    // flow empties, becomes current again without a second start.
    if (const Command command = Current(); !command) {
        CommonSignals::OnAllCommandsCompleted();
    } else if (!command->isRunning) {
        command->Execute();
    }
}

void CompleteCurrentCommand() {
    if (const Command command = Current(); command && IsRunning()) {
        command->End();
    }
}

void RemoveCommandDirectly(Command command) {
    if (!IsRunning()) {
        return;
    }
    Trace("Remove Command Directly:", NameOf(command));
    if (command) {
        queue->Withdraw(command);
    }
}

void Rollback(Command commandToRollback) {
    // The loop below stops only at this command or at an empty queue, so a command in neither flow
    // would cause everything to be cleared.
    if (!Current() || !IsRunning() || !queue->Holds(commandToRollback)) {
        return;
    }
    for (Command command = Current(); command && command != commandToRollback; command = Current()) {
        // Withdrawing comes before ending, so the completion signal no longer reaches the queue
        // and cannot start the next command in the middle of the rollback. With X and Y in the sub
        // flow above a running main M, rolling back to M removes X, then Y, and leaves M running.
        RemoveCommandDirectly(command);
        if (command->isRunning) {
            command->End();
        }
        queue->SetCurrentCommand();
    }
    if (!commandToRollback->isRunning) {
        Next();
    }
}

void Reset() {
    if (IsRunning()) {
        // The current command is not touched: if it is running, it carries on until it completes.
        queue->mainFlow.clear();
        queue->subFlow.clear();
    }
}

void Stop() {
    // With the flows emptied first, the completion of the current command finds nothing to start
    // and raises OnAllCommandsCompleted instead.
    Reset();
    CompleteCurrentCommand();
}

void Mute() {
    queue->isMuted = true;
}

void Unmute() {
    queue->isMuted = false;
}

Command Current() {
    return queue->current;
}

bool IsRunning() {
    return !*ForceUpdate::isRequired && !queue->isMuted;
}

bool IsCurrentCommandRunning() {
    return queue->current && queue->current->isRunning;
}

bool IsThereAnyCommandInFlow() {
    return WaitingCommandCount() > 0;
}

int WaitingMainCommandCount() {
    return static_cast<int>(queue->mainFlow.size());
}

int WaitingSubCommandCount() {
    return static_cast<int>(queue->subFlow.size());
}

int WaitingCommandCount() {
    return WaitingMainCommandCount() + WaitingSubCommandCount();
}

} // namespace CommandManager
