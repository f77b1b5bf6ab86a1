#include "game/economy/presentation/claims.h"

#include "engine/platform/input.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/foundation/commands/command_manager.h"

void Claims::Queue(Commands::CommandTask claim, bool interrupt) {
    CurrencyObjectController::Instance()->MoveOnCurrencyObjectCanvas();
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(std::move(claim), "Claim"), interrupt, true);
}

Task Claims::NextTouch(CancellationToken cancellation) {
    // Not through the InputHandler: while a tooltip has its one place, it would refuse, and the gift could not be
    // taken.
    return WaitUntil([] { return Input::TouchBegan(); }, std::move(cancellation));
}
