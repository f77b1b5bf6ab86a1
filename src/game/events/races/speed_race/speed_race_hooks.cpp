/*
 * Offers the race to the menu's check for race events: the full-screen page when it is due,
 * otherwise the entry panel.
 */
#include "game/events/races/speed_race/speed_race.h"

#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

void SpeedRace::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check == MenuCheck::RaceEvents && IsReadyToShow()) {
        offers.Add("SpeedRace", FullScreenForceOpen() ? SpeedRaceFullScreenPanel() : SpeedRacePanel());
    }
}

} // namespace InGameEvents
