#pragma once

#include <optional>
#include <string>

// NOT BUILT YET
/// Buys products.
class InAppPurchaseController {
public:
    static InAppPurchaseController* Instance() {
        static InAppPurchaseController instance;
        return &instance;
    }

    void SetBadgeType(const std::string& type) {}

    std::optional<bool> alternateOffers;
    bool fakePrices = false;
    bool hardCurrencyBonus = true;

    std::string GetSerializedData() { return ""; }
    int PurchaseCount() { return 0; }
};
