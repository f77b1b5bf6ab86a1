#pragma once

#include "game/ui/panels/panel.h"

class CurrencyObject;

/// Hands out the first week's daily gift of unlimited lives, prefab economy/daily_life_gift_panel. It has no
/// cancel button.
class DailyLifeGiftPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;

private:
    Task Claim();

    Ref<Node> giftParent;
    Ref<CurrencyObject> currencyObject;
};
