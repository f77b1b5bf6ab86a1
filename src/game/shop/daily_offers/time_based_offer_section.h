#pragma once

#include "game/shop/store/store_sections.h"

/// The store's block of daily offers. So far it holds the daily spin's tile.
class TimeBasedOfferSection : public StoreSection {};
