#pragma once

#include "game/shop/tiles/item_ui.h"

/// What the store's gold packs and bundles share: they never hide, and they open the result panels themselves.
class StoreItemUI : public InAppProducts::ItemUI {
public:
    bool IsDisplayable() const override { return true; }
    ::PurchaseSource PurchaseSource() const override { return ::PurchaseSource::Store; }

protected:
    void OnPurchaseCompleted(const std::string& id, bool isSucceeded) override;
};
