/*
 * Registers the offer hunt's product tile, which its header defines in full.
 */
#include "game/events/offer_path_team/offer_hunt/offer_hunt_item_ui.h"

REGISTER_TYPE(InAppProducts::OfferHuntItemUI);
