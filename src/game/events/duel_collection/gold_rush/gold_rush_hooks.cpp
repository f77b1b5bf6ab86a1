#include "game/events/duel_collection/gold_rush/gold_rush.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

REGISTER_UNBUILT_EVENT(GoldRush, InGameEventType::GoldRush);

void GoldRush::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    // Beside the offers, not in competition with them.
    if (check == MenuCheck::MonetizationOffers && IsReadyToShow()) {
        offers.Add("GoldRush", GoldRushFullScreenPanel());
    }
}

} // namespace InGameEvents
