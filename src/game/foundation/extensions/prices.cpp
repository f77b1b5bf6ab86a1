/*
 * Drops the cents of the multiplied price and adds the real ones: 4.99 times 2.5 is 12.475, so 12
 * plus 0.99.
 */
#include "game/foundation/extensions/prices.h"

namespace Extensions {

Decimal GetFakePrice(Decimal actualPrice, float multiplier) {
    return RoundFakePriceRemainderToActual(actualPrice * Decimal::FromFloat(multiplier), actualPrice);
}

Decimal RoundFakePriceRemainderToActual(Decimal fakePriceDec, Decimal actualPrice) {
    return fakePriceDec.Floor() + actualPrice.Fraction();
}

} // namespace Extensions
