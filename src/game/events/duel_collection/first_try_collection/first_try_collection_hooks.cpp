/*
 * Registers the album with the event framework and offers its full-screen panel to the menu.
 */
#include "game/events/duel_collection/first_try_collection/first_try_collection.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

REGISTER_UNBUILT_EVENT(FirstTryCollection, InGameEventType::FirstTryCollection);

void FirstTryCollection::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    // Offered in the menu's pass for other events, on the way back from a level.
    if (check == MenuCheck::OtherEvents && offers.isBackFromLevel && IsReadyToShow()) {
        offers.Add("FirstTryCollection", FullScreenPanel());
    }
}

} // namespace InGameEvents
