/*
 * Picks the power-up tutorial that is due and puts it in the main command flow. The readiness
 * query stores its choice in activePowerUpTutorial, and the activation reads it from there, so the
 * query must have returned true first. The choice is not cleared here afterwards, which lets the
 * tutorial panel still find it.
 */
#include "game/tutorials/power_ups/power_up_tutorial_system.h"

#include "engine/core/fields.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/startup/custom_game_settings.h"
#include "game/tutorials/power_ups/power_up_tutorial.h"

REGISTER_TYPE(PowerUpTutorials::PowerUpTutorialSystem);

namespace PowerUpTutorials {

void PowerUpTutorialSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("powerUpTutorials", powerUpTutorials);
    fields.Required("highlightSystem", highlightSystem);
}

// Not a plain query: besides storing the choice, asking a tutorial makes it forget its last run.
// Tutorials are asked in list order and the search stops at the first that is due. A false result
// leaves the earlier choice in place.
bool PowerUpTutorialSystem::IsAnyPowerUpTutorialReadyToActivation() {
    if (*isDebugMode || !CustomGameSettings::IsTutorialSystemActive) {
        return false;
    }
    for (const Ref<PowerUpTutorial>& tutorial : powerUpTutorials) {
        if (tutorial->IsReadyToActivation()) {
            activePowerUpTutorial = tutorial;
            return true;
        }
    }
    return false;
}

void PowerUpTutorialSystem::ActivateCurrentPowerUpTutorial() {
    // The tutorial is captured by value, so a later choice does not change what this command
    // starts.
    const auto activate = [tutorial = activePowerUpTutorial] {
        tutorial->Activate();
        return Task();
    };
    CommandManager::PushCommandInMainFlow(Commands::TutorialCommand::Create(activePowerUpTutorial, activate), false,
                                          false);
}

bool PowerUpTutorialSystem::IsAnyPowerUpTutorialInUse() const {
    return std::ranges::any_of(powerUpTutorials,
                               [](const Ref<PowerUpTutorial>& tutorial) { return tutorial->IsInUse(); });
}

} // namespace PowerUpTutorials
