#include "game/events/races/quick_race/quick_race.h"

#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

void QuickRace::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check != MenuCheck::RaceEvents || !IsReadyToShow()) {
        return;
    }
    if (RaceState() == QuickRaceState::Finished) {
        offers.Add("QuickRace", QuickRaceFullScreenPanel());
    } else if (offers.isBackFromLevel && isReadyToActivation) {
        offers.Add("QuickRace", QuickRacePanel());
    }
}

} // namespace InGameEvents
