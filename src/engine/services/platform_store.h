#pragma once

#include "engine/core/decimal.h"
#include "engine/core/named_enum.h"
#include "engine/core/signal.h"
#include "engine/services/service.h"

NAMED_ENUM(StoreProductType, Consumable, NonConsumable, Subscription);
/// The numbers go to analytics.
NAMED_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
           UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown);

struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

/// What the store says about a product.
struct StoreListing {
    std::string id;
    /// Empty while the store has no listing for the product.
    std::string priceText;
    Decimal price;
    std::string isoCurrencyCode;
    bool availableToPurchase = false;
};

/// A purchase that has been paid.
struct StoreOrder {
    StoreListing product;
    /// May be empty.
    std::string orderID;
    std::string receipt;
};

struct StoreError {
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

/// The device's store, which sells products for real money. Every answer comes on a later frame.
class PlatformStore {
public:
    /// Ends with nothing when it went well.
    using Request = TaskOf<std::optional<StoreError>>;

    virtual ~PlatformStore() = default;

    virtual Request Initialize(std::vector<StoreProductDefinition> definitions) = 0;
    virtual bool IsInitialized() const = 0;
    virtual Request FetchProducts(std::vector<StoreProductDefinition> definitions) = 0;
    /// All that were asked for, in that order.
    virtual const std::vector<StoreListing>& Products() const = 0;

    /// Always ends in one of the two signals.
    virtual void InitiatePurchase(const std::string& id) = 0;
    /// The goods are safely with the player. Until then the store keeps the order, also across restarts.
    virtual void ConfirmPurchase(const StoreOrder& order) = 0;
    /// Raises `OnPurchaseCompleted` again for every order that was never confirmed.
    virtual void RequestUnconfirmedPurchases() = 0;

    Signal<StoreOrder> OnPurchaseCompleted;
    Signal<StoreListing, PurchaseFailureReason> OnPurchaseFailed;
};
