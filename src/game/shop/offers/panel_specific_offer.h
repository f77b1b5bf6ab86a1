#pragma once

#include "game/economy/gifts/gift.h"
#include "game/shop/offers/slidable_offers.h"

// NOT BUILT YET
/// A card that sells extra moves or lives.
class PanelSpecificOffer : public Component {
public:
    bool IsReadyToShow() const { return false; }
    bool Initialize(Ref<SlidableOffers> slidableOffers, bool force) { return false; }
    std::shared_ptr<Gifts::Gift> Gift() const { return nullptr; }
};
