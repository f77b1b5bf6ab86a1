/*
 * Imitates the platform's store with prices from the assets and a sheet that asks the player. A
 * purchase the player accepts is written to a file of unconfirmed orders before it is delivered,
 * and stays there until ConfirmPurchase takes it out. RequestUnconfirmedPurchases delivers again
 * what the file still holds, for instance after the game closed in between. Faults make the store
 * refuse, delay or repeat its answers.
 */
#include "engine/assets/assets.h"
#include "engine/core/fields.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/services/platform_store.h"
#include "standins/store_sheet.h"

namespace {

Fault outage("store");
Fault missingPrices("store-prices");
Fault declinedPayment("purchase");
Fault doubleDelivery("purchase-twice");
/// While this is on, a paid order is held back.
Fault lateDelivery("purchase-late");

constexpr int ANSWER_MILLISECONDS = 100;

struct PriceList {
    struct Entry {
        void Describe(Fields& fields) {
            fields.Required("title", title);
            fields.Required("price", price);
        }

        std::string title;
        Decimal price;
    };

    void Describe(Fields& fields) {
        fields.Required("currency", currency);
        fields.Required("products", products);
    }

    std::string currency;
    // Keyed by product id, which is how ListingOf finds the title and price.
    std::map<std::string, Entry> products;
};

// What must outlast the run for an order to be delivered again. The price is not kept: Deliver
// looks the listing up anew.
struct PaidOrder {
    void Describe(Fields& fields) {
        fields("productID", productID);
        fields("orderID", orderID);
    }

    std::string productID;
    std::string orderID;
};

std::filesystem::path OrdersFile() {
    return Paths::Data() / "Services" / "unconfirmed_orders.json";
}

// A missing file, or one that does not parse, counts as no orders.
std::vector<PaidOrder> ReadOrders() {
    return Json::TryRead<std::vector<PaidOrder>>(Files::TryRead(OrdersFile()).value_or(""))
        .value_or(std::vector<PaidOrder>());
}

/// Sells what config/store_prices.yaml lists, for nothing.
class LocalPlatformStore : public PlatformStore {
public:
    Request Initialize(std::vector<StoreProductDefinition> definitions) override {
        const std::optional<StoreError> error = co_await FetchProducts(std::move(definitions));
        // Follows the latest attempt, so a failed call also takes back an earlier success.
        isInitialized = !error;
        co_return error;
    }

    bool IsInitialized() const override { return isInitialized; }
    const std::vector<StoreListing>& Products() const override { return products; }

    Request FetchProducts(std::vector<StoreProductDefinition> definitions) override {
        co_await UnscaledDelay(ANSWER_MILLISECONDS);
        if (outage.IsOn()) {
            co_return StoreError{PurchaseFailureReason::PurchasingUnavailable, "The store does not answer"};
        }
        for (const StoreProductDefinition& definition : definitions) {
            // With the fault on, the listing carries only its id, just like a product that the
            // price list lacks.
            const StoreListing listing = missingPrices.IsOn() ? StoreListing{definition.id} : ListingOf(definition.id);
            const auto known = std::ranges::find(products, definition.id, &StoreListing::id);
            // A known id is overwritten in place, so fetching again does not double the list. The
            // cast gives both branches the type void, as push_back has.
            known == products.end() ? products.push_back(listing) : void(*known = listing);
        }
        co_return std::nullopt;
    }

    void InitiatePurchase(const std::string& id) override { Sell(ListingOf(id)); }

    void ConfirmPurchase(const StoreOrder& order) override {
        std::vector<PaidOrder> orders = ReadOrders();
        // Matched by order and not by product, so other unconfirmed orders of the same product
        // stay.
        std::erase_if(orders, [&](const PaidOrder& paid) { return paid.orderID == order.orderID; });
        Files::TryWrite(OrdersFile(), Json::Write(orders));
    }

    void RequestUnconfirmedPurchases() override {
        for (const PaidOrder& order : ReadOrders()) {
            Deliver(order);
        }
    }

private:
    StoreListing ListingOf(const std::string& id) const {
        const auto entry = priceList.products.find(id);
        if (entry == priceList.products.end()) {
            return {id};
        }
        const Decimal price = entry->second.price;
        // A price of 4.99 with the currency EUR is shown as "4.99 EUR".
        return {id, price.ToString() + " " + priceList.currency, price, priceList.currency, true};
    }

    Task Sell(StoreListing listing) {
        co_await NextFrame();
        if (const std::optional<PurchaseFailureReason> refusal = co_await AskPlayer(listing)) {
            OnPurchaseFailed(listing, *refusal);
            co_return;
        }
        const PaidOrder order{listing.id, Guid::NewGuid().ToString()};
        std::vector<PaidOrder> orders = ReadOrders();
        orders.push_back(order);
        // The order must be on disk before it is delivered, or closing the game before the
        // confirmation would lose it. If it cannot be saved, the purchase fails and nothing is
        // delivered.
        if (!Files::TryWrite(OrdersFile(), Json::Write(orders))) {
            OnPurchaseFailed(listing, PurchaseFailureReason::Unknown);
            co_return;
        }
        co_await Deliver(order);
        // The second delivery carries the same order id, which is how the game can tell it from a
        // new purchase.
        if (doubleDelivery.IsOn()) {
            co_await Deliver(order);
        }
    }

    /// Nothing once the player has paid.
    TaskOf<std::optional<PurchaseFailureReason>> AskPlayer(StoreListing listing) {
        using enum PurchaseFailureReason;
        if (outage.IsOn()) {
            co_return PurchasingUnavailable;
        }
        if (!listing.availableToPurchase) {
            co_return ProductUnavailable;
        }
        // Set only after the refusals above, so those need not reset it. A second purchase while
        // the sheet is open is refused and leaves the flag to the first.
        if (std::exchange(isAsking, true)) {
            co_return ExistingPurchasePending;
        }
        // The lookup relies on the check above: ListingOf marks a product as available only after
        // finding it in the price list.
        const bool buys = co_await StoreSheet::Ask(priceList.products.at(listing.id).title, listing.priceText);
        isAsking = false;
        if (!buys) {
            co_return UserCancelled;
        }
        co_return declinedPayment.IsOn() ? std::optional(PaymentDeclined) : std::nullopt;
    }

    // Takes the order by value, because RequestUnconfirmedPurchases does not wait for it and its
    // list is gone before the delay ends.
    Task Deliver(PaidOrder order) {
        co_await UnscaledDelay(ANSWER_MILLISECONDS);
        // Holds the order for as long as the fault is on. It is already in the file, so it can
        // still be requested in a later run.
        co_await WaitUntil([] { return !lateDelivery.IsOn(); });
        OnPurchaseCompleted({ListingOf(order.productID), order.orderID, Json::Write(order)});
    }

    PriceList priceList = Json::FromValue<PriceList>(Assets::Document("config/store_prices.yaml"));
    std::vector<StoreListing> products;
    bool isInitialized = false;
    bool isAsking = false;
};

const Provide<PlatformStore, LocalPlatformStore> store;

} // namespace
