/*
 * Offers the event's page to the menu during the monetization check, provided IsReadyToShow()
 * agrees; for other checks it adds nothing.
 */
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

void PayAndProceed::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check == MenuCheck::MonetizationEvents && IsReadyToShow()) {
        offers.Add("PayAndProceed", PayAndProceedFullScreenPanel());
    }
}

} // namespace InGameEvents
