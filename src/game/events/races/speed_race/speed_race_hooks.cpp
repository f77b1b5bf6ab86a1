#include "game/events/races/speed_race/speed_race.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

REGISTER_UNBUILT_EVENT(SpeedRace, InGameEventType::SpeedRace);

void SpeedRace::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check == MenuCheck::RaceEvents && IsReadyToShow()) {
        offers.Add("SpeedRace", fullScreenForceOpen ? SpeedRaceFullScreenPanel() : SpeedRacePanel());
    }
}

} // namespace InGameEvents
