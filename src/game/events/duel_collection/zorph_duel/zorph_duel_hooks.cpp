/*
 * Offers the duel's entry panel to the menu when race events are being checked and the event is
 * ready to show.
 */
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

void ZorphDuel::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check == MenuCheck::RaceEvents && IsReadyToShow()) {
        offers.Add("ZorphDuel", ZorphDuelPanel());
    }
}

} // namespace InGameEvents
