#pragma once

#include "game/shop/tiles/item_ui.h"

/// The extra-life card's tile. It tells the menu's purchases from those in a level; the card grants the lives.
class ExtraLifeOfferItemUI : public InAppProducts::ItemUI {
public:
    ::PurchaseSource PurchaseSource() const override;

protected:
    void OnPurchaseCompleted(const std::string& id, bool isSucceeded) override;
};

/// The continue panel's extra-moves card; the card grants the moves.
class ExtraMovesOfferItemUI : public InAppProducts::ItemUI {};
