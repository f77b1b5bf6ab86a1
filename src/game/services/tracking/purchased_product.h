#pragma once

#include "engine/core/decimal.h"

#include <string>

/// What reports say about a product of the store.
struct PurchasedProduct {
    std::string id;
    /// Empty until the store has confirmed the purchase.
    std::string receipt;
    Decimal localizedPrice;
    std::string isoCurrencyCode;
};

enum class PurchaseStatus { Started, Completed, Failed, Cancelled };
