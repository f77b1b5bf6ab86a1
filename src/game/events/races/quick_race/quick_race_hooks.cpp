#include "game/events/races/quick_race/quick_race.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

REGISTER_UNBUILT_EVENT(QuickRace, InGameEventType::QuickRace);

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
