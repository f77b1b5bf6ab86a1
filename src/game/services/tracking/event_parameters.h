#pragma once

#include "game/services/tracking/parameter.h"
#include "game/services/tracking/purchased_product.h"

/// The standard parameters of some types of event, each followed by the caller's own.
namespace EventParameters {

inline constexpr char RECEIPT_KEY[] = "receiptInfo";

/// The mode, moves and items of the level being played.
Parameters ForProgression(const Parameters& own);
Parameters ForPurchase(const PurchasedProduct& product, float packageCoefficient, PurchaseStatus status, int source,
                       const Parameters& own);
Parameters ForException(const std::string& scene, const Parameters& own);

} // namespace EventParameters
