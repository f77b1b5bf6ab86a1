#pragma once

#include "game/foundation/singleton.h"
#include "game/services/tracking/parameter.h"
#include "game/services/tracking/purchased_product.h"
#include "game/shop/purchases/in_app_purchase_data.h"
#include "game/shop/purchases/purchase_source.h"

#include <deque>

/// How much the player has spent.
NAMED_ENUM(UserSegment, Low, Middle, High);

/// The one road to the platform's store. A seller finds its product with `GetInAppProduct`, shows the price of
/// `GetProduct` once that is fetched, calls `BuyInAppProduct`, and hears the result, for its own store identifier, from
/// `CommonSignals::OnProcessPurchaseComplete`. By then the product's items are granted and the purchase is recorded.
class InAppPurchaseController : public Singleton<InAppPurchaseController> {
public:
    /// Raised when the store is ready, and after every further fetch of listings.
    static inline Signal<> OnInAppProductsFetched;

    static ::InAppPurchaseData InAppPurchaseData() { return ::InAppPurchaseData::Load(); }
    static ::UserSegment UserSegment();
    /// The history as the server keeps it; empty when there is none.
    static std::string GetSerializedData();
    static int PurchaseCount() { return static_cast<int>(InAppPurchaseData().purchases.size()); }
    /// What reports say about a listing.
    static PurchasedProduct Reported(const StoreListing& listing, std::string receipt = "");

    void Describe(Fields& fields) override;

    const InAppProductList& InAppProducts() const { return inAppProducts; }
    /// These give null or nothing for what the catalog lacks.
    std::shared_ptr<InAppProduct> GetInAppProduct(std::string_view inAppName) const;
    std::optional<std::string> GetInAppProductID(std::string_view inAppName) const;
    std::shared_ptr<InAppProduct> GetInAppProductByBundleID(std::string_view bundleID) const;
    /// The purchasable pack with the most gold, as it was when there first was one.
    std::shared_ptr<InAppProduct> GetMostExpensiveHardCurrencyProduct();
    /// Drops the other products of this one's name.
    void RemoveDuplicatedInAppProducts(std::shared_ptr<InAppProduct> inAppProduct);
    void FindDuplicatedProducts() const { InAppProducts::LogDuplicates(inAppProducts); }

    /// Whether the platform's store is connected; `isInitialized` also says that the listings are loaded.
    bool IsInitialized() const { return Service<PlatformStore>().IsInitialized(); }
    /// Queues the products for a look-up of their listings, which is repeated until it succeeds.
    void FetchInAppProducts(InAppProductList inApps);
    bool IsInAppProductFetched(const InAppProduct& inAppProduct) const {
        return bool(GetProduct(inAppProduct.GetID()));
    }
    std::optional<StoreListing> GetProduct(std::string_view bundleID) const;
    /// A price in units of the cheapest listing's; 0 while there is none.
    float GetPackageCoefficient(float packagePrice) const;
    void RestorePurchases() const;

    /// `itemID` is the store's identifier. With an `outsourceID` the seller grants the contents itself. A purchase
    /// that the store cannot start raises no signal.
    void BuyInAppProduct(std::string itemID, std::string outsourceID, PurchaseSource source,
                         std::optional<Parameter> purchaseDetails = std::nullopt);
    /// The outside identifier of the purchase that was last started; a seller that grants its own contents compares it
    /// when the store answers.
    const std::string& OutsourceID() const { return request.outsourceID; }
    /// For a card that hears of its purchase: it grants the product's `offerGift` itself.
    void TakeOverOfferGift() { unclaimedOfferGift = nullptr; }
    /// Why the store last turned a purchase down. It is set before the sellers hear of it, so that the panel they open
    /// can say whether the player cancelled or the purchase failed.
    PurchaseFailureReason LastFailureReason() const { return lastFailureReason; }

    void SetBadgeType(const std::string& badgeTypeString);

    bool isInitialized = false;
    /// What the controller granted for the last purchase, or what its seller put here.
    Gifts::ConsumableItems lastPurchasedItems;

    // The split tests, which remote configuration sets.
    std::optional<bool> alternateOffers;
    bool fakePrices = false;
    bool hardCurrencyBonus = true;
    BadgeType badgeType = BadgeType::None;

protected:
    void Start() override;

private:
    struct FetchRequest {
        InAppProductList products;
        bool waitsFirst = false;
    };

    /// What the player last asked to buy. The store may also hand over other purchases, late.
    struct PurchaseRequest {
        std::string itemID;
        std::string outsourceID;
        PurchaseSource source = PurchaseSource::None;
        Parameters details;
        bool isOngoing = false;
    };

    Task StartUp();
    void SetUpCatalog();
    Task InitializePurchasing();
    void OnInitialized();
    Task ReportInitialization(double requestTime);
    void LoadProducts();
    Task RunFetchQueue();

    Task StartPurchase(std::optional<StoreListing> listing);
    void ProcessPurchase(const StoreOrder& order);
    void ProcessPurchaseComplete(const StoreOrder& order, const PurchaseRequest& origin);
    void GrantItems(const InAppProduct& product, bool willFly);
    void UpdateInAppPurchaseData(const StoreOrder& order, const std::string& outsourceID);
    void OnPurchaseFailed(const StoreListing& product, PurchaseFailureReason reason);
    void EndRequest(const std::string& itemID);
    /// The purchase for a seller of its own that a run before asked for and the store has not answered, so that an
    /// answer that comes now goes to the seller.
    void RestoreRequestOnItsWay();
    float CoefficientOf(const StoreListing& listing) const { return GetPackageCoefficient(listing.price.ToFloat()); }

    /// Registered with the store at the start. Tiles never ask for listings, so all that they show belongs here.
    InAppProductList initialInAppProducts;
    InAppProductList inAppProducts;
    std::shared_ptr<InAppProduct> mostExpensiveHardCurrencyProduct;

    /// The listings that came with a price.
    std::vector<StoreListing> productList;
    std::deque<FetchRequest> waitingInAppProductsToInitialize;
    bool isFetching = false;

    PurchaseRequest request;
    std::shared_ptr<Gifts::Gift> unclaimedOfferGift;
    PurchaseFailureReason lastFailureReason = PurchaseFailureReason::Unknown;
};
