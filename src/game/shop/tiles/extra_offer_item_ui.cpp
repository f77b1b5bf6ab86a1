/*
 * Gives the extra-life and extra-moves cards their tiles. The life tile works out its purchase
 * source anew on each request and opens the fail panel after a failed purchase, unless that panel
 * is already showing.
 */
#include "game/shop/tiles/extra_offer_item_ui.h"

#include "game/economy/neighbours.h"
#include "game/shop/purchases/purchase_canvas_controller.h"

REGISTER_TYPE(ExtraLifeOfferItemUI);
REGISTER_TYPE(ExtraMovesOfferItemUI);

PurchaseSource ExtraLifeOfferItemUI::PurchaseSource() const {
    return Economy::IsInMenu() ? PurchaseSource::ExtraLifePanelMenu : PurchaseSource::ExtraLifePanelGamePlay;
}

void ExtraLifeOfferItemUI::OnPurchaseCompleted(const std::string&, bool isSucceeded) {
    // The card may have opened the panel for the same answer.
    if (!isSucceeded && !PurchaseCanvasController::Instance()->PurchaseFailPanel()->IsActiveInHierarchy()) {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
    }
}
