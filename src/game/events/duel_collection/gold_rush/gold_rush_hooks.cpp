#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

void GoldRush::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    // Beside the offers, not in competition with them.
    if (check == MenuCheck::MonetizationOffers && IsReadyToShow()) {
        if (const Ref<Panel> panel = GoldRushFullScreenPanel()) {
            offers.Add("GoldRush", panel);
        }
    }
}

} // namespace InGameEvents
