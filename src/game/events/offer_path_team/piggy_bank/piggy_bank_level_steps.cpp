/*
 * Adds a step to the win sequence that opens the coin bar and ends when the bar's root goes
 * inactive.
 */
#include "engine/core/frame_loop.h"
#include "game/event_face/level_steps.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank_gameplay_animation_bar.h"
#include "game/foundation/commands/command_manager.h"

namespace InGameEvents {
namespace {

/// Fills the bank with what the level has earned, on a bar over the level.
Task FillPiggyBank(CancellationToken cancellation) {
    const auto piggyBank = InGameEventSystem::Instance()->GetInGameEvent<PiggyBank>();
    if (!piggyBank || !piggyBank->IsReadyToShowGameplayBar()) {
        co_return;
    }
    const auto bar = piggyBank->GameplayAnimationBar();
    // Handed over before the command is pushed, so that the bar already has the token when it
    // opens.
    bar->SetCancellationToken(cancellation);
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(bar), true, true);
    // A bar that stayed active would hold the win here until cancellation.
    co_await WaitWhile([bar] { return bar->node->IsActiveSelf(); }, cancellation);
}

const bool added = LevelSteps::Add(LevelSteps::WinStep{.rank = 0, .play = FillPiggyBank});

} // namespace
} // namespace InGameEvents
