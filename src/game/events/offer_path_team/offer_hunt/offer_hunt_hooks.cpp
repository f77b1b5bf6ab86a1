/*
 * Offers the hunt's pop-up to the menu during its check of other events, only after a level and
 * when ready to show.
 */
#include "game/events/offer_path_team/offer_hunt/offer_hunt.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

void OfferHunt::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check == MenuCheck::OtherEvents && offers.isBackFromLevel && IsReadyToShow()) {
        offers.Add("OfferHunt", OfferHuntPanel());
    }
}

} // namespace InGameEvents
