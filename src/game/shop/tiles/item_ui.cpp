/*
 * Binds a tile to its product, shows the price and starts the purchase. TryToInitialize fills the
 * tile at once if the store has fetched the product; otherwise it shows the spinner and waits for
 * OnInAppProductsFetched, which leads to the same InitializeIfFetched. A tap listens for the
 * common purchase signal and then buys, and OnAnyPurchaseCompleted hands the answer for this
 * product to the virtual OnPurchaseCompleted.
 */
#include "game/shop/tiles/item_ui.h"

#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/prices.h"
#include "game/foundation/signals.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/tiles/badge.h"

REGISTER_TYPE(InAppProducts::ItemUI);

namespace InAppProducts {

namespace {

// A price of 4.99 with the code USD reads "4.99 USD".
std::string PriceText(Decimal price, const StoreListing& listing) {
    return price.ToString() + " " + listing.isoCurrencyCode;
}

} // namespace

void ItemUI::Describe(Fields& fields) {
    fields("inAppProduct", inAppProduct);
    fields("purchaseSource", purchaseSource);
    fields("button", button);
    fields("priceTextMesh", priceTextMesh);
    fields("loadingImageTransform", loadingImageTransform);
    fields("fakePriceTextMesh", fakePriceTextMesh);
    fields("priceBlocker", priceBlocker);
    fields("badge", badge);
}

bool ItemUI::TryToInitialize(std::shared_ptr<InAppProduct> targetInAppProduct) {
    // The given product, or else the tile's own, only lends its name for the lookup in the
    // catalog.
    const auto wanted = targetInAppProduct ? targetInAppProduct : inAppProduct;
    const auto product = wanted ? InAppPurchaseController::Instance()->GetInAppProduct(wanted->name) : nullptr;
    if (!product) {
        return false;
    }
    // Must be set before the next call, which reads it to ask whether the product has been
    // fetched.
    inAppProduct = product;
    if (InitializeIfFetched()) {
        return true;
    }
    SetFakePriceState(true);
    SetPriceText("");
    SetLoading(true);
    // Dropping an earlier subscription first keeps a single one, however often the tile is bound
    // while it waits.
    InAppPurchaseController::OnInAppProductsFetched.Unsubscribe(this);
    InAppPurchaseController::OnInAppProductsFetched.Subscribe(this, [this] { InitializeIfFetched(); });
    return false;
}

bool ItemUI::InitializeIfFetched() {
    if (!InAppPurchaseController::Instance()->IsInAppProductFetched(*inAppProduct)) {
        return false;
    }
    InAppPurchaseController::OnInAppProductsFetched.Unsubscribe(this);
    try {
        Initialize();
    } catch (const std::exception& error) {
        // Initialize raises the flag at its start, so a failure halfway has to take it back. The
        // subscription is already gone by then, and the tile stays uninitialised until
        // TryToInitialize is called again.
        isInitialized = false;
        QZDebugger::LogError("PAKET YÜKLEME HATASI:", error.what());
    }
    return isInitialized;
}

void ItemUI::Initialize() {
    // Comes first because ItemID is empty until the flag is set, and the listing is looked up by
    // that ID.
    isInitialized = true;
    const StoreListing listing = InAppPurchaseController::Instance()->GetProduct(ItemID()).value();
    SetContent();
    SetPriceText(PriceText(listing.price, listing));
    SetLoading(false);
    if (button) {
        // Without this, a tile that is initialised twice would buy twice on one tap.
        button->RemoveAllListeners();
        button->onClick.Subscribe(this, [this] { OnClickBuyButton(); });
    }
    StoreController::Instance()->TryToHighlightInAppProduct(this);
}

void ItemUI::SetLoading(bool isLoading) {
    if (loadingImageTransform) {
        loadingImageTransform->SetActive(isLoading);
    }
}

void ItemUI::SetPriceText(const std::string& price) {
    if (priceTextMesh) {
        priceTextMesh->SetText(price);
    }
}

bool ItemUI::SetFakePriceState(bool isActive) {
    if (!fakePriceTextMesh) {
        return false;
    }
    const auto listing = InAppPurchaseController::Instance()->GetProduct(inAppProduct->GetID());
    // Needs a multiplier above 1 and a listing to reckon from; otherwise the text and its stroke
    // are both hidden, even if the caller asked for them.
    const bool isShown = isActive && inAppProduct->fakePrizeMultiplier > 1 && listing;
    fakePriceTextMesh->node->SetActive(isShown);
    if (priceBlocker) {
        priceBlocker->SetActive(isShown);
    }
    if (isShown) {
        const Decimal fakePrice = Extensions::GetFakePrice(listing->price, inAppProduct->fakePrizeMultiplier);
        fakePriceTextMesh->SetText(PriceText(fakePrice, *listing));
    }
    return isShown;
}

void ItemUI::SetBadgeState(bool isActive, std::optional<BadgeType> badgeType, const std::string& content) {
    if (badge) {
        badge->SetState(isActive, *inAppProduct, badgeType, content);
    }
}

void ItemUI::OnClickBuyButton() {
    // Subscribing before the purchase catches an answer that comes during the call, and
    // unsubscribing first keeps repeated taps from handling it twice.
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &ItemUI::OnAnyPurchaseCompleted);
    InAppPurchaseController::Instance()->BuyInAppProduct(ItemID(), "", PurchaseSource());
}

void ItemUI::OnAnyPurchaseCompleted(const std::string& id, bool isSucceeded) {
    // The signal also carries other products' purchases; those leave the subscription in place
    // until this tile's own answer arrives.
    if (id == ItemID()) {
        CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
        OnPurchaseCompleted(id, isSucceeded);
    }
}

} // namespace InAppProducts
