/*
 * Sets the price into the button's phrase in place of its `*`, so the base class can go on passing
 * the bare price.
 */
#include "game/shop/tiles/golden_spin_item_ui.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"

REGISTER_TYPE(GoldenSpinItemUI);

void GoldenSpinItemUI::SetPriceText(const std::string& price) {
    if (PriceText()) {
        PriceText()->SetText(Strings::Replace(Phrases::Get("DailyWheel/Golden/SpinFor"), "*", price));
    }
}
