/*
 * Connects to the platform's store and keeps its listings beside the catalog's products. StartUp
 * waits for the split-test group and the events, maps the catalog and then connects, trying again
 * until that succeeds. LoadProducts keeps the listings that have a price and queues the others,
 * and RunFetchQueue works through that queue one request at a time. The catalog has to be mapped
 * before listings are loaded, because they are matched to its products by store identifier.
 */
#include "game/shop/purchases/in_app_purchase_controller.h"

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "game/event_face/events.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/products/in_app_product_mapper.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/remote/remote_data_controller.h"

REGISTER_TYPE(InAppPurchaseController);

namespace {

// Limits just the wait for the remote data; the wait for the events has no limit.
constexpr double REMOTE_DATA_PATIENCE_SECONDS = 5;
constexpr int RETRY_MILLISECONDS = 5000;
constexpr float HIGH_SEGMENT_COEFFICIENT = 40;

std::vector<StoreProductDefinition> DefinitionsOf(const InAppProductList& products) {
    std::vector<StoreProductDefinition> definitions;
    for (const auto& product : products) {
        definitions.push_back({product->GetID(), product->type});
    }
    return definitions;
}

// Takes the list by value because the coroutine may still need it after the caller's own list is
// gone.
PlatformStore::Request Fetch(InAppProductList products) {
    if (!Device::IsNetworkReachable()) {
        // Failed requests go back into the queue without a delay while others wait there. This
        // pause of a frame keeps RunFetchQueue from circling endlessly within one frame when the
        // network is away.
        co_await NextFrame();
        co_return StoreError{PurchaseFailureReason::PurchasingUnavailable, "NetworkReachability.NotReachable"};
    }
    co_return co_await Service<PlatformStore>().FetchProducts(DefinitionsOf(products));
}

/// 0 for a product that is not just gold.
int GoldOfPack(const InAppProduct& product) {
    // The product's multiplier counts here: a pack of 1000 gold at a multiplier of 2 gives 2000.
    const Gifts::ConsumableItems items = product.GetItems();
    return items.size() == 1 && items[0]->giftType == Gifts::ConsumableItemType::Gold ? items[0]->amount : 0;
}

} // namespace

::UserSegment InAppPurchaseController::UserSegment() {
    const float total = InAppPurchaseData().GetTotalPurchaseCoefficientAmount();
    // A total of 0 is Low, 39.5 is Middle, and 40 is already High.
    if (total <= 0) {
        return ::UserSegment::Low;
    }
    return total < HIGH_SEGMENT_COEFFICIENT ? ::UserSegment::Middle : ::UserSegment::High;
}

std::string InAppPurchaseController::GetSerializedData() {
    return QZPlayerPrefs::GetString(PlayerprefKeys::inAppPurchaseData);
}

void InAppPurchaseController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("initialInAppProducts", initialInAppProducts);
    fields.Required("inAppProducts", inAppProducts);
}

std::shared_ptr<InAppProduct> InAppPurchaseController::GetInAppProduct(std::string_view inAppName) const {
    return InAppProducts::FindByName(inAppProducts, inAppName);
}

std::optional<std::string> InAppPurchaseController::GetInAppProductID(std::string_view inAppName) const {
    const auto product = GetInAppProduct(inAppName);
    return product ? std::optional(product->GetID()) : std::nullopt;
}

std::shared_ptr<InAppProduct> InAppPurchaseController::GetInAppProductByBundleID(std::string_view bundleID) const {
    const auto found = std::ranges::find(inAppProducts, bundleID, &InAppProduct::androidID);
    return found != inAppProducts.end() ? *found : nullptr;
}

std::shared_ptr<InAppProduct> InAppPurchaseController::GetMostExpensiveHardCurrencyProduct() {
    // A result of null is not kept, so the search runs again on the next call until a pack is
    // found.
    if (mostExpensiveHardCurrencyProduct) {
        return mostExpensiveHardCurrencyProduct;
    }
    int mostGold = 0;
    for (const auto& product : inAppProducts) {
        // Of two packs with equal gold the earlier one wins. Products that are not just gold count
        // as 0 and cannot pass, and the purchase history is consulted only for a pack that beats
        // the best so far.
        if (const int gold = GoldOfPack(*product); gold > mostGold && product->IsPurchasable()) {
            mostGold = gold;
            mostExpensiveHardCurrencyProduct = product;
        }
    }
    return mostExpensiveHardCurrencyProduct;
}

// The pointer is taken by value, because a reference into inAppProducts could change its target
// while entries are being erased.
void InAppPurchaseController::RemoveDuplicatedInAppProducts(std::shared_ptr<InAppProduct> inAppProduct) {
    std::erase_if(inAppProducts, [&](const auto& other) {
        // Entries with the same store identifier stay, which includes the product itself.
        return other->name == inAppProduct->name && other->GetID() != inAppProduct->GetID();
    });
}

std::optional<StoreListing> InAppPurchaseController::GetProduct(std::string_view bundleID) const {
    const auto found = std::ranges::find(productList, bundleID, &StoreListing::id);
    return found != productList.end() ? std::optional(*found) : std::nullopt;
}

float InAppPurchaseController::GetPackageCoefficient(float packagePrice) const {
    const auto cheapest = std::ranges::min_element(productList, {}, &StoreListing::price);
    // With a cheapest listing of 2, a price of 9 gives 4.5. The result for the same price can grow
    // when a later fetch brings a cheaper listing.
    return cheapest != productList.end() && cheapest->price > 0 ? packagePrice / cheapest->price.ToFloat() : 0;
}

void InAppPurchaseController::RestorePurchases() const {
    if (IsInitialized()) {
        Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = Linux");
    } else {
        Log::Info("RestorePurchases FAIL. Not initialized.");
    }
}

void InAppPurchaseController::SetBadgeType(const std::string& badgeTypeString) {
    badgeType = BadgeType::None;
    for (const BadgeType priceBadge : {BadgeType::Discount, BadgeType::Bonus}) {
        // Just these two names are accepted. Another string, even the name of another badge,
        // leaves None.
        if (badgeTypeString == EnumName(priceBadge)) {
            badgeType = priceBadge;
        }
    }
}

void InAppPurchaseController::Start() {
    StartUp();
}

Task InAppPurchaseController::StartUp() {
    const double deadline = Time::Elapsed() + REMOTE_DATA_PATIENCE_SECONDS;
    const auto isReady = [deadline] {
        const auto& remote = RemoteDataController::Instance();
        // Once the deadline has passed, the group is taken as decided without the remote data, and
        // SetUpCatalog falls back on the saved choice.
        const bool isGroupDecided = (remote && remote->remoteDataReceived) || Time::Elapsed() >= deadline;
        return isGroupDecided && InGameEvents::Events::AreThere();
    };
    co_await WaitUntil(isReady, Lifetime());
    SetUpCatalog();
    co_await InitializePurchasing();
}

void InAppPurchaseController::SetUpCatalog() {
    // A group that has been set before this point takes precedence over the saved one.
    if (!alternateOffers) {
        alternateOffers = QZPlayerPrefs::GetBool(PlayerprefKeys::alternateOffers);
    }
    for (auto& product : inAppProducts) {
        // Null means that neither the wanted group nor the default one has this name, and the
        // catalog then keeps its own product.
        if (auto mapped = InAppProductMapper::Instance()->GetInAppProduct(product, *alternateOffers)) {
            product = std::move(mapped);
        }
    }
}

Task InAppPurchaseController::InitializePurchasing() {
    const CancellationToken lifetime = Lifetime();
    StoreController::Instance()->InitializeStoreItems();
    // After a switch of account the store is still connected, and only this controller is new.
    double requestTime = Time::Elapsed();
    while (!IsInitialized()) {
        // Taken anew for each attempt, so that failed attempts and the delays between them do not
        // count towards the reported time.
        requestTime = Time::Elapsed();
        Log::Info(">> First initialization started at {}", requestTime);
        const auto error = co_await Service<PlatformStore>().Initialize(DefinitionsOf(initialInAppProducts));
        // The controller may have ended during the wait, so this has to come before its members
        // are used again.
        lifetime.ThrowIfCancelled();
        if (error) {
            Log::Error("OnInitializeFailed InitializationFailureReason:{} Message:{}", EnumName(error->reason),
                       error->message);
            co_await UnscaledDelay(RETRY_MILLISECONDS, lifetime);
        }
    }
    // Not awaited, so a logger that appears late does not hold up the store.
    ReportInitialization(requestTime);
    OnInitialized();
}

void InAppPurchaseController::OnInitialized() {
    Log::Info("OnInitialized: PASS");
    PlatformStore& store = Service<PlatformStore>();
    // The handlers are in place before unconfirmed purchases are requested at the end, so that
    // their answers are heard.
    store.OnPurchaseCompleted.Subscribe(this, &InAppPurchaseController::ProcessPurchase);
    store.OnPurchaseFailed.Subscribe(this, &InAppPurchaseController::OnPurchaseFailed);
    LoadProducts();
    // Set after the listings are loaded, as it promises them, and before RunFetchQueue, which
    // returns at once without it. Requests that were queued earlier start there.
    isInitialized = true;
    Log::Info(">> First initialization Ended at {}>> Total initialized product count = {}", Time::Elapsed(),
              store.Products().size());

    RunFetchQueue();
    OnInAppProductsFetched();
    StoreController::Instance()->RefreshAllStoreItems();
    // Has to come before the next call, or a purchase from an earlier run could arrive before its
    // seller is known again.
    RestoreRequestOnItsWay();
    store.RequestUnconfirmedPurchases();
}

Task InAppPurchaseController::ReportInitialization(double requestTime) {
    co_await WaitUntil([] { return bool(EventLogger::Instance()); }, Lifetime());
    EventLogger::LogInAppProductsInitialized(static_cast<float>(Time::Elapsed() - requestTime));
}

void InAppPurchaseController::LoadProducts() {
    InAppProductList unpriced;
    // Goes through all the store's listings each time, not just the newly fetched ones. With 12
    // listings of which 3 lack a price, those 3 are gathered into one new request, if they are in
    // the catalog and not yet queued.
    for (const StoreListing& listing : Service<PlatformStore>().Products()) {
        if (!listing.priceText.empty()) {
            // A listing that is already known is not replaced, so the price that came first stays.
            if (!GetProduct(listing.id)) {
                productList.push_back(listing);
            }
            Log::Info(">> Fetched Product ----->{}={}", listing.id, listing.priceText);
            continue;
        }
        const auto product = GetInAppProductByBundleID(listing.id);
        const auto holdsProduct = [&](const FetchRequest& waiting) {
            return std::ranges::count(waiting.products, product) > 0;
        };
        // Skips listings that the catalog lacks and products that a queued request already covers,
        // so that repeated loads do not pile up requests.
        if (product && std::ranges::none_of(waitingInAppProductsToInitialize, holdsProduct)) {
            unpriced.push_back(product);
        }
        Log::Info(">> Fetched Product -----> RE-FETCH >{}", listing.id);
    }
    if (!unpriced.empty()) {
        // Waits before it is sent, as the store has only just answered without these prices.
        waitingInAppProductsToInitialize.push_back({.products = std::move(unpriced), .waitsFirst = true});
    }
}

void InAppPurchaseController::FetchInAppProducts(InAppProductList inApps) {
    waitingInAppProductsToInitialize.push_back({std::move(inApps)});
    // Before the store is ready this does nothing and the request stays queued; while a fetch is
    // running, the loop there picks it up.
    RunFetchQueue();
}

Task InAppPurchaseController::RunFetchQueue() {
    // The order of the tests matters. If isFetching were set before the store is ready, the early
    // return would leave it set and no later call could start the loop.
    if (!isInitialized || std::exchange(isFetching, true)) {
        co_return;
    }
    const CancellationToken lifetime = Lifetime();
    auto& queue = waitingInAppProductsToInitialize;
    while (!queue.empty()) {
        if (queue.front().waitsFirst) {
            co_await UnscaledDelay(RETRY_MILLISECONDS, lifetime);
        }
        // Copied, because the entry is removed below while its products are still needed.
        const InAppProductList products = queue.front().products;
        Log::Info(">> FetchedAdditionalInApps Started at {}", Time::Elapsed());
        const std::optional<StoreError> error = co_await Fetch(products);
        // The queue is a reference to a member, so it must not be touched once the controller has
        // ended.
        lifetime.ThrowIfCancelled();
        // The entry stays at the front until here, since others are added at the back. It goes
        // before LoadProducts runs, so that products still without a price can be queued again.
        queue.pop_front();

        if (error) {
            // A failed request goes to the back and waits only when it is alone. If A fails while
            // B is queued, B is tried next and A follows without a delay of its own.
            queue.push_back({.products = products, .waitsFirst = queue.empty()});
            Log::Info("Fetching failed for the specified reason: {}-{}", EnumName(error->reason), error->message);
            continue;
        }
        Log::Info(">> FetchedAdditionalInApps Ended at {} > {} more products initialized.>> Total initialized product "
                  "count = {}",
                  Time::Elapsed(), products.size(), Service<PlatformStore>().Products().size());
        // May add a request for listings without a price, which keeps this loop going.
        LoadProducts();
        OnInAppProductsFetched();
    }
    // Reached when the queue is empty, so the next FetchInAppProducts can start a new loop.
    isFetching = false;
}
