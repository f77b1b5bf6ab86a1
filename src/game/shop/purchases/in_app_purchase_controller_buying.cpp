/*
 * Takes a store purchase from the player's request to the store's answer. BuyInAppProduct fills
 * `request`, saves its identifiers when an outside seller grants the goods, and lets StartPurchase
 * put up the overlay and call the store. The answer comes in as ProcessPurchase, which grants,
 * records, saves and then confirms the order, or as OnPurchaseFailed, and both finish through
 * EndRequest. An order may also arrive that matches no request of this run; RestoreRequestOnItsWay
 * brings back the saved identifiers so that a seller's order still finds its seller.
 */
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_manager.h"
#include "game/server/services/user_data_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/store/store_controller.h"
#include "game/ui/widgets/overlay_animation_canvas_controller.h"

namespace {

constexpr int OVERLAY_LEAD_MILLISECONDS = 1000;

/// What the save keeps of a purchase that its seller grants, until the store answers it.
struct OnItsWay {
    void Describe(Fields& fields) {
        fields("itemID", itemID);
        fields("outsourceID", outsourceID);
    }

    std::string itemID;
    std::string outsourceID;
};

void SetWaitingForPayment(bool isWaiting) {
    GameManager::Instance()->overlayAnimationCanvasController->SetWaitingPaymentAnimationState(isWaiting);
}

// The product's own items and the offer gift both pass through here, so they are booked under the
// same source.
void Collect(const Gifts::ConsumableItems& items) {
    GameEconomy::Instance()->CollectItems(items, CurrencyChangeSource::InAppPurchase, false, true);
}

} // namespace

// A receipt is passed only for a completed order; the start and failure reports go without one.
PurchasedProduct InAppPurchaseController::Reported(const StoreListing& listing, std::string receipt) {
    return {listing.id, std::move(receipt), listing.price, listing.isoCurrencyCode};
}

void InAppPurchaseController::BuyInAppProduct(std::string itemID, std::string outsourceID, PurchaseSource source,
                                              std::optional<Parameter> purchaseDetails) {
    // Looked up first, because the next statement moves itemID away.
    const std::optional<StoreListing> listing = GetProduct(itemID);
    // Replaces the whole request, so that no seller, source or detail of an earlier purchase
    // carries over into this one.
    request = {.itemID = std::move(itemID),
               .outsourceID = std::move(outsourceID),
               .source = source,
               .details = {{"storeVisitSource", EventLogger::StoreVisitSource()}},
               .isOngoing = true};
    // A purchase without an outside identifier removes the record of an earlier one, or a later
    // restore would credit an order to the wrong seller.
    if (request.outsourceID.empty()) {
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::purchaseOnItsWay);
    } else {
        QZPlayerPrefs::SetRecord(PlayerprefKeys::purchaseOnItsWay,
                                 OnItsWay{.itemID = request.itemID, .outsourceID = request.outsourceID});
    }
    if (purchaseDetails) {
        request.details.push_back(*purchaseDetails);
    }
    // Not awaited: it returns at its delay, so the start is logged before the store is asked. A
    // missing listing is not logged as a start, but StartPurchase still ends its request.
    StartPurchase(listing);
    if (listing) {
        EventLogger::LogInAppPurchaseStart(Reported(*listing), CoefficientOf(*listing), source, request.details);
    }
}

// The listing is taken by value, since the coroutine goes on after the caller's local is gone.
Task InAppPurchaseController::StartPurchase(std::optional<StoreListing> listing) {
    SetWaitingForPayment(true);
    co_await UnscaledDelay(OVERLAY_LEAD_MILLISECONDS, Lifetime());
    // Asked after the delay, so a store that became ready in the meantime counts, while the
    // listing is still the one found when the purchase was requested.
    if (!IsInitialized()) {
        Log::Info("BuyProductID FAIL. Not initialized.");
        EndRequest(request.itemID);
    } else if (!listing || !listing->availableToPurchase) {
        Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        EndRequest(request.itemID);
    } else {
        Log::Info("Purchasing product asynchronously:{}", listing->id);
        Service<PlatformStore>().InitiatePurchase(listing->id);
    }
}

void InAppPurchaseController::ProcessPurchase(const StoreOrder& order) {
    const std::string& id = order.product.id;
    // The store can hand over an order that the history already holds, for example when the goods
    // were saved but the confirmation did not get through. It is not granted again, yet it still
    // ends the request and is confirmed.
    if (!InAppPurchaseData().ContainsOrder(order.orderID)) {
        // The history entry copies this list, so it must not hold the goods of the previous
        // purchase when a seller grants its own.
        lastPurchasedItems.clear();
        CommonSignals::OnProcessPurchaseValidated(id);
        // An order for another product gets a blank request. If A is being bought and an older
        // order for B arrives, B is granted from the catalog and takes neither A's seller nor A's
        // details.
        ProcessPurchaseComplete(order, id == request.itemID ? request : PurchaseRequest());
        StoreController::Instance()->TryToHighlightInAppProducts();
    }
    // Runs for a repeated order as well, or its overlay would stay up, and before the save, which
    // then includes the removed key.
    EndRequest(id);

    // The goods and the record reach the disk as one. If they cannot, the store hands the order over again.
    if (Preferences::Save()) {
        Service<PlatformStore>().ConfirmPurchase(order);
    }
}

// The order of steps matters: granting fills lastPurchasedItems, which the history entry copies,
// and the entry exists before the signal, so listeners already find the purchase in the history.
void InAppPurchaseController::ProcessPurchaseComplete(const StoreOrder& order, const PurchaseRequest& origin) {
    const float coefficient = CoefficientOf(order.product);
    QZPlayerPrefs::Increase(PlayerprefKeys::inAppPurchaseAmount, coefficient);
    // With an outside identifier nothing is granted here; the seller does it when the signal below
    // reaches it. A product that the catalog lacks grants nothing either, but is still recorded.
    if (const auto product = GetInAppProductByBundleID(order.product.id); product && origin.outsourceID.empty()) {
        GrantItems(*product, origin.isOngoing);
        unclaimedOfferGift = product->offerGift;
    }
    UpdateInAppPurchaseData(order, origin.outsourceID);

    CommonSignals::OnProcessPurchaseComplete(order.product.id, true);
    // Whatever gift is left once the listeners have run is collected here. The exchange empties
    // the member first, so the gift cannot be given twice.
    if (const auto gift = std::exchange(unclaimedOfferGift, nullptr)) {
        Collect(gift->consumableItems);
    }

    // The report knows a first purchase by the absence of the count.
    EventLogger::LogInAppPurchaseComplete(Reported(order.product, order.receipt), coefficient, origin.source,
                                          origin.details);
    UserDataController::Instance()->IncreaseInAppPurchaseCount();
}

void InAppPurchaseController::GrantItems(const InAppProduct& product, bool willFly) {
    const Gifts::ConsumableItems items = product.GetItems();
    for (const auto& item : items) {
        Log::Info("Collect Item: {} x {}", item->amount, product.Multiplier());
        // Item types are muted before the collection, and only for a purchase that the player is
        // waiting for.
        if (willFly) {
            CurrencyObjectController::Instance()->MuteConsumableItemType(item);
        }
    }
    if (!items.empty()) {
        Collect(items);
        lastPurchasedItems = items;
    }
}

// Reads the stored history, appends one entry and writes the whole back. A product unknown to the
// catalog is entered too, under an empty packageID, because ContainsOrder needs the orderID to
// recognise the order next time.
void InAppPurchaseController::UpdateInAppPurchaseData(const StoreOrder& order, const std::string& outsourceID) {
    const auto product = GetInAppProductByBundleID(order.product.id);
    ::InAppPurchaseData history = InAppPurchaseData();
    // The multiplier is the catalog product's, so goods that a seller granted are entered with 1.
    history.purchases.push_back({.packageID = product ? product->name : "",
                                 .bundleID = order.product.id,
                                 .specialOfferID = outsourceID,
                                 .date = Clock::UtcNow().ToString("yyyy-MM-ddTHH:mm:ssZ"),
                                 .orderID = order.orderID,
                                 .priceCoefficient = CoefficientOf(order.product),
                                 .packageItems = lastPurchasedItems,
                                 .multiplier = product && outsourceID.empty() ? product->Multiplier() : 1,
                                 .lastSubmittedLevel = UserDataController::Instance()->lastSubmittedLevel});
    QZPlayerPrefs::SetRecord(PlayerprefKeys::inAppPurchaseData, history, JsonMode::Plain);
    ZubZorphServices::UserDataService().UpdateUserData(false, true,
                                                       {ZubZorphAPI::Models::UserDataType::InAppPurchaseData});
}

void InAppPurchaseController::OnPurchaseFailed(const StoreListing& product, PurchaseFailureReason reason) {
    // Set before the signal, since a listener may open the fail panel, which asks for the last
    // reason.
    lastFailureReason = reason;
    CommonSignals::OnProcessPurchaseComplete(product.id, false);
    Log::Info("OnPurchaseFailed: FAIL. Product:{}, PurchaseFailureReason:{}", product.id, EnumName(reason));
    EventLogger::LogInAppPurchaseFail(Reported(product), CoefficientOf(product), request.source, reason,
                                      request.details);
    // Comes last: listeners compare the request's outside identifier, and the report above needs
    // the source that this resets.
    EndRequest(product.id);
}

void InAppPurchaseController::RestoreRequestOnItsWay() {
    if (const auto awaited = QZPlayerPrefs::GetRecord<OnItsWay>(PlayerprefKeys::purchaseOnItsWay);
        awaited && request.itemID.empty()) {
        request.itemID = awaited->itemID;
        request.outsourceID = awaited->outsourceID;
    }
}

// An answer for another product leaves the current request, its saved record and the overlay as
// they are.
void InAppPurchaseController::EndRequest(const std::string& itemID) {
    if (itemID == request.itemID) {
        // With the purchase's goods, in the same commit.
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::purchaseOnItsWay);
        SetWaitingForPayment(false);
        request.isOngoing = false;
        request.source = PurchaseSource::None;
    }
}
