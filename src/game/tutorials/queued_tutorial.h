#pragma once

#include "game/foundation/commands/commands.h"

/// A tutorial that is always displayable, and holds the command queue until it completes its command.
class QueuedTutorial : public ITutorial {
public:
    bool Displayable() override { return true; }
    void SetCommand(std::shared_ptr<Commands::TutorialCommand> value) override { command = std::move(value); }
    void CompleteCommand() override;
    /// Does not leave the end to the next frame, in which the same touch may close the panel below.
    void CompleteCommandAtOnce();
    /// Ends the command without moving the queue on, which by now belongs to another scene.
    void AbandonCommand();

private:
    std::shared_ptr<Commands::TutorialCommand> command;
};
