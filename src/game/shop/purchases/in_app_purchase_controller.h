#pragma once

#include <optional>
#include <string>

// NOT BUILT YET
/// The history of purchases.
struct InAppPurchaseData {
    /// Of all purchases for less than one day.
    int GetTotalPurchaseCoefficientAmount(int previousDaysToCheck) const { return 0; }
};

// NOT BUILT YET
/// Buys products.
class InAppPurchaseController {
public:
    static InAppPurchaseController* Instance() {
        static InAppPurchaseController instance;
        return &instance;
    }

    ::InAppPurchaseData InAppPurchaseData() const { return {}; }
    void SetBadgeType(const std::string& type) {}

    std::optional<bool> alternateOffers;
    bool fakePrices = false;
    bool hardCurrencyBonus = true;

    std::string GetSerializedData() { return ""; }
    int PurchaseCount() { return 0; }
};
