#include "game/economy/presentation/claims.h"

#include "engine/platform/input.h"
#include "engine/ui/ui_events.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/foundation/commands/command_manager.h"

void Claims::Queue(Commands::CommandTask claim, bool interrupt) {
    CurrencyObjectController::Instance()->MoveOnCurrencyObjectCanvas();
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(std::move(claim), "Claim"), interrupt, true);
}

Task Claims::NextTouch(CancellationToken cancellation) {
    // Not through the InputHandler: while a tooltip has its one place, it would refuse, and the gift could not be
    // taken. A touch on what covers the game, such as the notice of the save, is that notice's alone: the gift, out of
    // sight below it, waits for a touch once it shows again.
    return WaitUntil([] { return Input::TouchBegan() && !UiEvents::IsOverlayActive(); }, std::move(cancellation));
}
