#pragma once

#include "game/foundation/commands/commands.h"

/// The queue of panels, tutorials and waits that must not overlap. It runs one command at a time in each of its two
/// flows, and the sub flow first. While it is muted, or frozen by a forced update, it ignores nearly everything: a
/// command pushed then is dropped.
namespace CommandManager {

using Command = std::shared_ptr<Commands::BaseCommand>;

/// With `interrupt` the running command is ended and the queue moves on; without it, somebody must call `Next`.
/// An older command for the same panel leaves the main flow.
void PushCommandInMainFlow(Command command, bool interrupt, bool prepend);
/// With `interrupt` a running main command keeps running underneath.
void PushCommandInSubFlow(Command command, bool interrupt, bool prepend);

/// Executes the command whose turn it is, or raises `OnAllCommandsCompleted` when there is none.
void Next();
void CompleteCurrentCommand();
/// Takes a command out without completing it and without moving on.
void RemoveCommandDirectly(Command command);
/// Ends every command that became current after this one.
void Rollback(Command commandToRollback);
/// Empties both flows.
void Reset();
/// Empties both flows and ends the current command.
void Stop();

void Mute();
void Unmute();

Command Current();
bool IsRunning();
bool IsCurrentCommandRunning();
bool IsThereAnyCommandInFlow();
/// The counts include running commands.
int WaitingMainCommandCount();
int WaitingSubCommandCount();
int WaitingCommandCount();

} // namespace CommandManager
