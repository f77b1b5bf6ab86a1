#pragma once

#include "game/shop/tiles/item_ui.h"

/// The daily wheel's button that buys a golden spin: "Spin for" and the price.
class GoldenSpinItemUI : public InAppProducts::ItemUI {
public:
    void SetPriceText(const std::string& price) override;
    const Ref<Text>& PriceText() const { return PriceTextMesh(); }
};
