#pragma once

#include "game/shop/offers/panel_specific_offer.h"

/// The extra-life panel's card: lives, gold and hammers, once a day. Its product goes by what the player had spent when
/// the card was first shown.
class ExtraLifeOffer : public PanelSpecificOffer {
public:
    void Describe(Fields& fields) override;
    bool IsReadyToShow() const override;
    bool Initialize(Ref<SlidableOffers> slidableOffers, bool force) override;
    std::shared_ptr<::InAppProduct> InAppProduct() override;

protected:
    void PurchaseOffer() override;

private:
    void SetAmountTexts();

    /// One for each `UserSegment`.
    InAppProductList inAppProducts;
    Ref<Node> countBasedLifeIcon;
    Ref<Node> timeBasedLifeIcon;
    Ref<Text> goldCountText;
    Ref<Text> hammerCountText;
    Ref<Text> lifeCountText;
};
