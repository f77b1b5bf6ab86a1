#pragma once

#include "game/shop/tiles/item_ui.h"

/// Sells the gold rush's upgrade. Outside the rush's own full-screen panel it takes the player there to buy, and
/// brings the store back afterwards when it was open.
class GoldRushItemUI : public InAppProducts::ItemUI {
public:
    bool IsDisplayable() const override;

protected:
    void OnEnable() override;
    void OnClickBuyButton() override;

private:
    void Buy();
};
