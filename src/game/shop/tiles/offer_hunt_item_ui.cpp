/*
 * Registers OfferHuntItemUI as a type and holds no other code.
 */
#include "game/shop/tiles/offer_hunt_item_ui.h"

REGISTER_TYPE(InAppProducts::OfferHuntItemUI);
