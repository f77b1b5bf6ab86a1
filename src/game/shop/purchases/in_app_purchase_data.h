#pragma once

#include "engine/core/date_time.h"
#include "game/shop/products/in_app_product.h"

/// One completed purchase.
struct Purchase {
    void Describe(Fields& fields);

    /// Nothing for a product that the catalog lacks.
    std::optional<InAppProducts::Category> Category() const;
    /// In UTC; nothing when `date` is unreadable.
    std::optional<DateTime> Date() const;
    bool IsHardCurrency() const { return packageItems.size() == 1 && ConsistsItem(Gifts::ConsumableItemType::Gold); }
    bool IsZudOriv() const { return packageID == "zudoriv"; }
    bool IsPiggyBank() const { return packageID.find("piggybank") != std::string::npos; }
    bool ConsistsItem(Gifts::ConsumableItemType type) const;

    /// The product's name; empty for one that the catalog lacked.
    std::string packageID;
    /// Its identifier in the store.
    std::string bundleID;
    /// The outside identifier with which the purchase was started.
    std::string specialOfferID;
    std::string date;
    std::string orderID;
    /// The price in units of the cheapest product's.
    float priceCoefficient = 0;
    /// Empty when the seller granted its own gift.
    Gifts::ConsumableItems packageItems;
    float multiplier = 1;
    int lastSubmittedLevel = 0;
};

/// The history of purchases, which is all that the game knows of the player as a payer. It only grows.
struct InAppPurchaseData {
    static constexpr int WHOLE_HISTORY = -1;

    /// Reads the stored history; there is no cached copy.
    static InAppPurchaseData Load();

    void Describe(Fields& fields);

    bool IsPayer() const { return !purchases.empty(); }
    bool Contains(std::string_view packageID) const { return GetPurchaseCountByPackage(packageID) > 0; }
    /// False for an empty identifier.
    bool ContainsOrder(std::string_view orderID) const;

    /// `limitedSearch` is how many of the newest purchases are looked at.
    int GetPurchaseCountByPackage(std::string_view packageID, int limitedSearch = WHOLE_HISTORY) const;
    int GetPurchaseCountByConsumableItem(Gifts::ConsumableItemType type, int limitedSearch = WHOLE_HISTORY) const;
    /// Rounded up to a whole number; of all purchases for less than one day.
    float GetTotalPurchaseCoefficientAmount(int previousDaysToCheck = WHOLE_HISTORY) const;
    /// The number of purchases within the first categories over that within the second, or 0.
    float GetRatioByCategory(InAppProducts::Category first, InAppProducts::Category second) const;
    float GetMostExpensivePurchasePrice() const;

    /// In UTC. Without a name, that of the newest purchase.
    std::optional<DateTime> GetLastPurchaseDate(std::string_view packageID = "") const;
    /// The largest integer when there is no such date.
    int GetNumberOfDaysSinceLastPurchase() const;

    /// The oldest first.
    std::vector<Purchase> purchases;
};
