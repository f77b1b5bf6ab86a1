/*
 * Halts the game under the update panel, and opens the store page on request. The flag stops later
 * work in this run, and the stored version carries the block into the next one.
 */
#include "game/startup/force_update.h"

#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/panels/force_update_panel.h"

void ForceUpdate::OnForceUpdateRequired() {
    if (isRequired) {
        return;
    }
    // The panel must open before the flag is set, which freezes the queue.
    CommonSignals::OnAllCommandsCompleted.Clear();
    CommandManager::Unmute();
    CommandManager::Stop();
    const Ref<Panel> panel = GameManager::Instance()->gameUIController->ForceUpdatePanel();
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(panel), true, true);

    CommonSignals::SetInputState(true);
    // With the listeners gone, a later request to switch input off, such as that of a scene
    // change, no longer reaches them.
    CommonSignals::SetInputState.Clear();
    // The loading scene compares this with the running version at start, so the block ends once
    // the version differs.
    QZPlayerPrefs::SetString(PlayerprefKeys::forceThisVersionToUpdate, Device::AppVersion());
    isRequired = true;
    QZDebugger::LogError("Force Update is Required!");
    EventLogger::LogForceUpdateRequired();
}

void ForceUpdate::UpdateGame() {
    Device::OpenLink(Config::Get("links.storePage"));
}
