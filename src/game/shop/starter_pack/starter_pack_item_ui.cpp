/*
 * Lets the tile show only while the controller exists and its pack is both running and
 * purchasable.
 */
#include "game/shop/starter_pack/starter_pack_item_ui.h"

#include "game/shop/starter_pack/starter_pack_controller.h"

REGISTER_TYPE(StarterPackItemUI);

bool StarterPackItemUI::IsDisplayable() const {
    const Ref<StarterPackController>& controller = StarterPackController::Instance();
    return controller && controller->IsStarterPackActive();
}
