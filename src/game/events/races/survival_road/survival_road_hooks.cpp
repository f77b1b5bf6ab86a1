/*
 * Answers the menu's race check once the event is ready: an active or finished race offers the
 * full screen panel, and any other state offers SurvivalRoadPanel, but just on the way back from a
 * level.
 */
#include "game/events/races/survival_road/survival_road.h"

#include "game/events/races/survival_road/survival_road_full_screen_panel.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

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
