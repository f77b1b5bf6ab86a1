#pragma once

#include "game/foundation/commands/commands.h"

/// What the screens that hand out a gift share.
namespace Claims {

/// Lifts the next batch of rewards out of its panel, and puts the claim at the head of the main flow. With `interrupt`
/// that closes the panel.
void Queue(Commands::CommandTask claim, bool interrupt);
/// Ends when a finger next goes down anywhere, also while UI input is off.
Task NextTouch(CancellationToken cancellation);

} // namespace Claims
