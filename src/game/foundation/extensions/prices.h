#pragma once

#include "engine/core/decimal.h"

/// The struck-through price beside an offer's real one.
namespace Extensions {

/// The multiple of the price, ending in the real price's cents: 4.99 and 2.5 give 12.99.
Decimal GetFakePrice(Decimal actualPrice, float multiplier);
/// The whole part of the first with the cents of the second.
Decimal RoundFakePriceRemainderToActual(Decimal fakePriceDec, Decimal actualPrice);

} // namespace Extensions
