#pragma once

#include "game/shop/tiles/item_ui.h"

/// Sells the season pass, with the pass's stage and start. Bought from the offer panel after the pass has ended, it
/// reports the end-of-pass source.
class ZudOrivItemUI : public InAppProducts::ItemUI {
public:
    bool IsDisplayable() const override;
    bool SetFakePriceState(bool isActive) override;

protected:
    void OnEnable() override;
    void OnClickBuyButton() override;
};
