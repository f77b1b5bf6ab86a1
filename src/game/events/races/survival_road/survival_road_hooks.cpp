#include "game/events/races/survival_road/survival_road.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

REGISTER_UNBUILT_EVENT(SurvivalRoad, InGameEventType::SurvivalRoad);

void SurvivalRoad::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check != MenuCheck::RaceEvents || !IsReadyToShow()) {
        return;
    }
    if (RaceState() == SurvivalRoadRaceState::Active || RaceState() == SurvivalRoadRaceState::Finished) {
        offers.Add("SurvivalRoad", SurvivalRoadFullScreenPanel());
    } else if (offers.isBackFromLevel) {
        offers.Add("SurvivalRoad", SurvivalRoadPanel());
    }
}

} // namespace InGameEvents
