#pragma once

#include "game/shop/tiles/bundle_item_ui.h"

/// The starter pack's tile, in its pop-up and in the store. Its controller answers the purchase.
class StarterPackItemUI : public BundleItemUI {
public:
    bool IsDisplayable() const override;
    ::PurchaseSource PurchaseSource() const override { return ::PurchaseSource::StarterPackPanel; }
    /// The crossed-out price shows whatever the remote switch says.
    bool SetFakePriceState(bool isActive) override { return BundleItemUI::SetFakePriceState(true); }

protected:
    void OnPurchaseCompleted(const std::string& id, bool isSucceeded) override {}
};
