#pragma once

#include "game/economy/currency_change_source.h"
#include "game/shop/offers/slidable_offers.h"
#include "game/shop/tiles/item_ui.h"

/// A card in a panel's slider. It sells one product through a tile and, while it is shown, grants that product's
/// `offerGift` itself. Its panel asks `IsReadyToShow`, and then initialises it and adds it to the slider.
class PanelSpecificOffer : public Component {
public:
    void Describe(Fields& fields) override;

    virtual bool IsReadyToShow() const { return true; }
    /// False when there was nothing to do: it is initialised already, and not forced.
    virtual bool Initialize(Ref<SlidableOffers> slidableOffers, bool force);
    /// The catalog's product, as the store holds it: null when the store does not hold it (a remote mapping can
    /// replace a product by one of another name).
    virtual std::shared_ptr<::InAppProduct> InAppProduct();
    /// Null without a product.
    std::shared_ptr<Gifts::Gift> Gift();

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Shows the gift and hides the card. It follows a completed purchase of the card's own product, so the store
    /// holds that product here.
    virtual void PurchaseOffer();
    void GrantGift(CurrencyChangeSource source);

    Ref<InAppProducts::ItemUI> itemUI;
    std::shared_ptr<::InAppProduct> inAppProduct;

private:
    void OnPurchaseComplete(const std::string& packageID, bool isSucceeded);

    Ref<SlidableOffers> slidableOffers;
    bool initialized = false;
};
