/*
 * Adds the path's page to the menu's offers when its own check runs and IsReadyToShow agrees.
 */
#include "game/events/offer_path_team/streak_path/streak_path.h"

#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

void StreakPath::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check == MenuCheck::StreakPath && IsReadyToShow()) {
        offers.Add("StreakPath", StreakPathFullScreenPanel());
    }
}

} // namespace InGameEvents
