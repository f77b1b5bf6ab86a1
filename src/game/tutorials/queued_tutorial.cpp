/*
 * Ends the held command and lets go of it; a call with no command held does nothing.
 */
#include "game/tutorials/queued_tutorial.h"

void QueuedTutorial::CompleteCommand() {
    // The member is emptied before Complete runs, so a callback that returns here finds nothing to
    // end.
    if (const auto ending = std::exchange(command, nullptr)) {
        ending->Complete();
    }
}

void QueuedTutorial::CompleteCommandAtOnce() {
    if (command) {
        command->Complete();
    }
    CompleteCommand();
}

void QueuedTutorial::AbandonCommand() {
    if (command) {
        command->OnCompleted.Clear();
    }
    CompleteCommand();
}
