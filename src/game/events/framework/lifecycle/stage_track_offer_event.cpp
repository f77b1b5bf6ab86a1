/*
 * Fetches a holder's shop listings and tells whether they have arrived, judging by the first one.
 */
#include "game/events/framework/lifecycle/stage_track_offer_event.h"

#include "game/shop/purchases/in_app_purchase_controller.h"

namespace InGameEvents::StageTrackOffers {

// The holder is kept by reference across the wait, so the lifetime passed should end no later than
// the holder, as when an event passes its own.
Task FetchOnceTheShopIsUp(const Interfaces::IInAppProductHolder& holder, CancellationToken lifetime) {
    co_await WaitUntil([] { return bool(InAppPurchaseController::Instance()); }, lifetime);
    if (InAppProductList products = holder.GetInAppProducts(); !products.empty()) {
        InAppPurchaseController::Instance()->FetchInAppProducts(std::move(products));
    }
}

bool AreFetched(const Interfaces::IInAppProductHolder& holder) {
    const InAppProductList products = holder.GetInAppProducts();
    return !products.empty() && InAppPurchaseController::Instance()->IsInAppProductFetched(*products.front());
}

} // namespace InGameEvents::StageTrackOffers
