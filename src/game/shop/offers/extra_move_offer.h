#pragma once

#include "game/shop/offers/panel_specific_offer.h"

class BundleItemUIPart;

/// The continue panel's card for players who have never paid: a gift, and five more moves.
class ExtraMoveOffer : public PanelSpecificOffer {
public:
    void Describe(Fields& fields) override;
    bool IsReadyToShow() const override;
    bool Initialize(Ref<SlidableOffers> slidableOffers, bool force) override;

protected:
    void PurchaseOffer() override;

private:
    /// They show the gift.
    std::vector<Ref<BundleItemUIPart>> giftParts;
};
