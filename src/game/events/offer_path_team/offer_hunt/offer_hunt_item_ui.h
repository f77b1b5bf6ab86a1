#pragma once

#include "game/shop/tiles/item_ui.h"

namespace InAppProducts {

/// The offer hunt's product tile. The hunt grants the offer when the store reports it.
class OfferHuntItemUI : public ItemUI {
public:
    ::PurchaseSource PurchaseSource() const override { return ::PurchaseSource::OfferHuntOfferPanel; }
};

} // namespace InAppProducts
