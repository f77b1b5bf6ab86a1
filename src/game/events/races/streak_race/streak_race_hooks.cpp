/*
 * Answers the menu's race check with at most one offer: a race ready to show gets an instant
 * command that starts it, without a panel, and one that can be interacted with gets its page.
 */
#include "game/events/races/streak_race/streak_race.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

void StreakRace::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check != MenuCheck::RaceEvents) {
        return;
    }
    if (IsReadyToShow()) {
        offers.AskForNameBeforeRace(eventState == InGameEventState::Completed);
        offers.Add("StreakRaceStartRace", nullptr,
                   MenuCommands::Instant([race = Ref<StreakRace>(this)] { race->InitiateTheRace(); }));
    } else if (IsReadyToInteract()) {
        offers.Add("StreakRace", StreakRaceFullScreenPanel());
    }
}

} // namespace InGameEvents
