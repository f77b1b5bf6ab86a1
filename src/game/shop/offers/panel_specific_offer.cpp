/*
 * Ties a card to one store product and waits for its purchase, listening only while the card is
 * enabled. A successful purchase runs PurchaseOffer, which derived cards extend with GrantGift,
 * and then has the slider check its panels. A failed one opens the failure panel.
 */
#include "game/shop/offers/panel_specific_offer.h"

#include "game/economy/game_economy.h"
#include "game/foundation/signals.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"

void PanelSpecificOffer::Describe(Fields& fields) {
    fields.Required("itemUI", itemUI);
    fields("inAppProduct", inAppProduct);
}

bool PanelSpecificOffer::Initialize(Ref<SlidableOffers> slider, bool force) {
    slidableOffers = std::move(slider);
    // The new slider is stored before this test, so it is replaced even when the call returns
    // false.
    if (std::exchange(initialized, true) && !force) {
        return false;
    }
    itemUI->TryToInitialize(InAppProduct());
    return true;
}

std::shared_ptr<::InAppProduct> PanelSpecificOffer::InAppProduct() {
    return inAppProduct ? InAppPurchaseController::Instance()->GetInAppProduct(inAppProduct->name) : nullptr;
}

std::shared_ptr<Gifts::Gift> PanelSpecificOffer::Gift() {
    const std::shared_ptr<::InAppProduct> product = InAppProduct();
    return product ? product->offerGift : nullptr;
}

void PanelSpecificOffer::OnEnable() {
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &PanelSpecificOffer::OnPurchaseComplete);
}

void PanelSpecificOffer::OnDisable() {
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
}

void PanelSpecificOffer::OnPurchaseComplete(const std::string& packageID, bool isSucceeded) {
    const std::shared_ptr<::InAppProduct> product = InAppProduct();
    // The signal also reports purchases of other products, which must not trigger this card.
    if (!product || packageID != product->GetID()) {
        return;
    }
    if (isSucceeded) {
        PurchaseOffer();
        slidableOffers->CheckPanels(false);
    } else {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
    }
}

// Grants nothing itself: an override must call GrantGift as well, or the player only sees the
// gift.
void PanelSpecificOffer::PurchaseOffer() {
    PurchaseCanvasController::Instance()->OpenPurchaseSuccessPanel(Gift());
    node->SetActive(false);
}

void PanelSpecificOffer::GrantGift(CurrencyChangeSource source) {
    InAppPurchaseController::Instance()->TakeOverOfferGift();
    if (const std::shared_ptr<Gifts::Gift> gift = Gift()) {
        GameEconomy::Instance()->CollectItems(gift->AllItems(), source);
    }
}
