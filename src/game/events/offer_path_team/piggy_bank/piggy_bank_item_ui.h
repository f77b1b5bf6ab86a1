#pragma once

#include "game/shop/tiles/item_ui.h"

class CustomToggle;

namespace InAppProducts {

/// The piggy bank's product tile. While its toggle is off, that is below the bank's threshold, a tap warns instead of
/// buying.
class PiggyBankItemUI : public ItemUI {
public:
    void Describe(Fields& fields) override;

    ::PurchaseSource PurchaseSource() const override { return ::PurchaseSource::PiggyBankPanel; }
    void SetToggleState(bool isOn);

    /// Runs on a tap while the toggle is off.
    Action onToggleOff;

protected:
    void OnClickBuyButton() override;

private:
    Ref<CustomToggle> toggle;
};

} // namespace InAppProducts
